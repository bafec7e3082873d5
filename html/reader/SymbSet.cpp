/*
 * Builds the fixed symbol groups as constants shared by all callers. Each is made on the first
 * call and returned by reference afterwards. The flow group derives from the inline group and that
 * from the font group, so a symbol added to a lower one reaches those above.
 */
#include "html/reader/SymbSet.h"

namespace norlo {

const SymbSet& FontStyleSymbols() {
  // Each start symbol listed here has its end symbol too.
  static const SymbSet Set{
      BSy,       ISy,        EmSy,     StrongSy,    USy,      CiteSy,    VarSy,       SSy,
      StrikeSy,  TTSy,       CodeSy,   KbdSy,       SampSy,   SpanSy,    LabelSy,     SubSy,
      SupSy,     BigSy,      SmallSy,  BEndSy,      IEndSy,   EmEndSy,   StrongEndSy, UEndSy,
      CiteEndSy, VarEndSy,   SEndSy,   StrikeEndSy, TTEndSy,  CodeEndSy, KbdEndSy,    SampEndSy,
      SpanEndSy, LabelEndSy, SubEndSy, SupEndSy,    BigEndSy, SmallEndSy};
  return Set;
}

const SymbSet& InlineSymbols() {
  static const SymbSet Set =
      FontStyleSymbols() + SymbSet{BRSy,        ImageSy,     ASy,           AEndSy,      TextSy,
                                   InputSy,     TextAreaSy,  TextAreaEndSy, SelectSy,    FontSy,
                                   FontEndSy,   BaseFontSy,  MapSy,         PageSy,      ScriptSy,
                                   ScriptEndSy, PanelSy,     NoBrSy,        NoBrEndSy,   WbrSy,
                                   ObjectSy,    ObjectEndSy, IFrameSy,      IFrameEndSy, CommandSy};
  return Set;
}

const SymbSet& FlowSymbols() {
  // The subtraction comes first; CommandSy, which the lexer gives unknown tags, is thus in the
  // inline group but not here.
  static const SymbSet Set = (InlineSymbols() - SymbSet{CommandSy, ScriptEndSy}) +
                             SymbSet{HeadingSy, HeadingEndSy, HRSy, PreSy, TableSy};
  return Set;
}

const SymbSet& ListSymbols() {
  // Start symbols only; none of them is in the flow group.
  static const SymbSet Set{OLSy, ULSy, DirSy, MenuSy, DLSy};
  return Set;
}

}  // namespace norlo
