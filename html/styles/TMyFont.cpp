#include "html/styles/TMyFont.h"

#include "platform/Canvas.h"
#include "platform/Platform.h"

namespace norlo {

platform::FontDescription TMyFont::Description() const
{
    platform::FontDescription D;
    D.family = Name;
    D.height = Height;
    D.weight = Style.Bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
    D.italic = Style.Italic;
    D.underline = Style.Underline;
    D.strikeOut = Style.StrikeOut;
    D.charset = Charset;
    return D;
}

const platform::FontPtr& TMyFont::Handle() const
{
    if (!FHandle || !(FHandle->Description() == Description()))
        FHandle = platform::Current().Fonts().CreateFont(Description());
    return FHandle;
}

void TMyFont::AssignToCanvas(platform::Canvas& Canvas) const
{
    Canvas.SetFont(Handle());
    Canvas.SetTextCharacterExtra(CharExtra);
}

} // namespace norlo
