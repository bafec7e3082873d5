#include "html/urls/UrlHelpers.h"
#include "platform/TrimBlanks.h"

#include <algorithm>

namespace norlo {

namespace {

using View = std::u16string_view;
constexpr auto npos = View::npos;

// 1-based position of Sub in Text, 0 when absent (an empty Sub is absent).
int Pos(View Sub, View Text) {
  if (Sub.empty()) return 0;
  const auto P = Text.find(Sub);
  return P == npos ? 0 : static_cast<int>(P) + 1;
}

char16_t LowerAscii(char16_t C) {
  return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + 32) : C;
}

std::u16string LowerAscii(View S) {
  std::u16string R(S);
  for (auto& C : R) C = LowerAscii(C);
  return R;
}

bool StartsWith(View S, View Prefix) {
  return S.substr(0, Prefix.size()) == Prefix;
}

bool StartsWithNoCase(View S, View LowerPrefix) {
  if (S.size() < LowerPrefix.size()) return false;
  for (size_t I = 0; I < LowerPrefix.size(); ++I)
    if (LowerAscii(S[I]) != LowerPrefix[I]) return false;
  return true;
}

size_t FindNoCase(View S, View LowerSub) {
  if (LowerSub.empty() || S.size() < LowerSub.size()) return npos;
  for (size_t I = 0; I + LowerSub.size() <= S.size(); ++I)
    if (StartsWithNoCase(S.substr(I), LowerSub)) return I;
  return npos;
}

bool EndsWith(const std::u16string& S, View Suffix) {
  if (S.size() < Suffix.size()) return false;
  const size_t Offset = S.size() - Suffix.size();
  for (size_t I = 0; I < Suffix.size(); ++I)
    if (S[Offset + I] != Suffix[I]) return false;
  return true;
}

// Text before the first "?" (the whole text without one).
View BeforeQuery(View Url) {
  const auto Q = Url.find(u'?');
  return Q == npos ? Url : Url.substr(0, Q);
}

// Collapses "segment/../" pairs, always resuming at the leftmost remaining
// occurrence. The text is rebuilt left to right: Out never holds a "/../"
// of its own, so the first time it ends in one, that is the leftmost one.
// This keeps hostile addresses with thousands of steps linear.
std::u16string RemoveDotDotSegments(const std::u16string& Text, int R) {
  std::u16string Out;
  Out.reserve(Text.size());
  for (size_t J = 0; J < Text.size(); ++J) {
    Out.push_back(Text[J]);
    if (!EndsWith(Out, u"/../")) continue;
    const int A = static_cast<int>(Out.size()) - 3;  // 1-based "/" of "/../"
    if (A > R) {
      // Start of the segment before: just after the preceding "/".
      const auto Prev = View(Out).substr(0, static_cast<size_t>(A) - 1).rfind(u'/');
      const int I = Prev == npos ? 1 : static_cast<int>(Prev) + 2;
      if (I < 2) {
        Out.append(Text, J + 1, npos);
        return Out;
      }
      Out.erase(static_cast<size_t>(I) - 1);  // keeps the "/" before the segment
    } else {
      Out.erase(static_cast<size_t>(A));  // drop "../" but keep the "/"
    }
  }
  return Out;
}

std::u16string RemoveDotSegments(const std::u16string& Text) {
  std::u16string Out;
  Out.reserve(Text.size());
  for (const char16_t C : Text) {
    Out.push_back(C);
    if (EndsWith(Out, u"/./")) Out.erase(Out.size() - 2);
  }
  return Out;
}

// The character a digit pair stands for, or nothing when either is not hex.
std::optional<char16_t> DecodePair(char16_t Hi, char16_t Lo) {
  const auto H = HexDigitValue(Hi);
  const auto L = HexDigitValue(Lo);
  if (!H || !L) return std::nullopt;
  return static_cast<char16_t>(*H * 16 + *L);
}

bool IsDriveLetterStart(View S) {
  return S.size() >= 2 && ((S[0] >= u'A' && S[0] <= u'Z') || (S[0] >= u'a' && S[0] <= u'z')) &&
         (S[1] == u':' || S[1] == u'|');
}

}  // namespace

std::u16string UrlBaseOf(View Url) {
  const std::u16string S = std::u16string(platform::TrimBlanks(Url));
  const int Len = static_cast<int>(S.size());
  const int QPos = Pos(u"?", S);
  const int Q = QPos > 0 ? QPos : Len;
  const int SlashSlash = Pos(u"//", S);
  const int D = (SlashSlash == 0 || SlashSlash > Q) ? 1 : SlashSlash;
  for (int I = Q; I >= D && I >= 1; --I) {
    if (S[static_cast<size_t>(I) - 1] != u'/') continue;
    // Scheme and server without any path: the only slashes are those of
    // the "//"; the server belongs to the base then.
    if (SlashSlash > 0 && I <= SlashSlash + 1) return std::u16string(BeforeQuery(S)) + u"/";
    return S.substr(0, static_cast<size_t>(I));
  }
  return S + u"/";
}

std::u16string JoinDosPath(View Folder, View Name) {
  const bool FolderSlash = !Folder.empty() && Folder.back() == u'\\';
  const bool NameSlash = !Name.empty() && Name.front() == u'\\';
  std::u16string R(Folder);
  if (FolderSlash && NameSlash)
    R.pop_back();
  else if (!FolderSlash && !NameSlash)
    R += u'\\';
  R += Name;
  return R;
}

std::u16string ResolveRelativeUrl(View BaseIn, View RelIn) {
  std::u16string Base = std::u16string(platform::TrimBlanks(BaseIn));
  const std::u16string Proto = UrlProtocolOf(Base);

  int R = 0;
  if (StartsWith(Base, u"file:///")) {
    R = 8 + Pos(u"/", View(Base).substr(8));
  } else if (const int A = Pos(u"://", Base); A > 0) {
    const int Slash = Pos(u"/", View(Base).substr(static_cast<size_t>(A) + 2));
    if (Slash > 0) {
      R = A + 2 + Slash;
    } else {
      // A bare server: its root is the "/" we add after it, so ".."
      // steps stop there instead of eating the server name.
      Base += u'/';
      R = static_cast<int>(Base.size());
    }
  } else {
    R = Pos(u"/", Base);
  }
  if (R != 0) {
    if (Base.empty() || Base.back() != u'/') Base += u'/';
  } else {
    Base += u'/';
    R = static_cast<int>(Base.size());
  }

  const std::u16string Rel = std::u16string(platform::TrimBlanks(RelIn));
  std::u16string Result;
  if (Rel.empty() || Rel[0] != u'/')
    Result = Base + Rel;
  else if (StartsWith(Rel, u"//"))
    Result = Proto == u"file" ? u"file:///" + Rel : Proto + u":" + Rel;
  else
    Result = Base.substr(0, static_cast<size_t>(R)) + Rel.substr(1);

  return RemoveDotSegments(RemoveDotDotSegments(Result, R));
}

bool HasFullScheme(View Url) {
  const View S = BeforeQuery(Url);
  const int Scheme = Pos(u"://", S);
  const int Slash = Pos(u"/", S);
  if (Scheme > 0 && Scheme < Slash) return true;
  return FindNoCase(S, u"mailto:") != npos;
}

std::u16string UrlProtocolOf(View Url) {
  return LowerAscii(SplitUrlParts(BeforeQuery(Url)).Protocol);
}

UrlParts SplitUrlParts(View Url) {
  UrlParts P;
  if (Url.empty()) return P;

  View Rest;
  if (const int D = Pos(u"://", Url); D > 0) {
    P.Protocol = Url.substr(0, static_cast<size_t>(D) - 1);
    Rest = Url.substr(static_cast<size_t>(D) + 2);
  } else if (Url[0] == u'/') {
    P.Protocol = u"http";
    if (Url.size() > 1 && Url[1] != u'/') {
      P.Path = Url;
      return P;
    }
    Rest = Url.substr(1);
  } else if (StartsWithNoCase(Url, u"http:")) {
    P.Protocol = u"http";
    if (Url.size() > 6 && Url[6] != u'/') {
      P.Path = Url.substr(5);
      return P;
    }
    Rest = Url.size() > 6 ? Url.substr(6) : View();
  } else if (StartsWithNoCase(Url, u"mailto:")) {
    P.Protocol = u"mailto";
    Rest = Url.substr(Url.find(u':') + 1);
  } else {
    Rest = Url;
  }

  View Authority = Rest;
  if (const auto Slash = Rest.find(u'/'); Slash != npos) {
    P.Path = Rest.substr(Slash);
    Authority = Rest.substr(0, Slash);
  }

  const int C = LastDelimiterPos(u":", Authority);
  const int T = LastDelimiterPos(u"@", Authority);
  const auto Cut = [&](int From, int To) {  // 1-based, exclusive bounds
    return std::u16string(
        Authority.substr(static_cast<size_t>(From), static_cast<size_t>(To - From - 1)));
  };
  if (C == 0 && T == 0) {
    P.Host = Authority;
    return P;
  }
  if (T < C) {
    P.Port = Authority.substr(static_cast<size_t>(C));
    P.Host = Cut(T, C);
    if (T == 0) return P;
  } else {
    P.Host = Authority.substr(static_cast<size_t>(T));
  }
  const View UserPass = Authority.substr(0, static_cast<size_t>(T) - 1);
  if (const auto Colon = UserPass.find(u':'); Colon != npos) {
    P.User = UserPass.substr(0, Colon);
    P.Password = UserPass.substr(Colon + 1);
  } else {
    P.User = UserPass;
  }
  return P;
}

int LastDelimiterPos(View Delimiter, View Text) {
  if (Delimiter.empty()) return 0;
  const auto P = Text.rfind(Delimiter);
  return P == npos ? 0 : static_cast<int>(P) + 1;
}

FragmentParts SplitFragment(View Target) {
  FragmentParts F;
  const auto Hash = Target.find(u'#');
  if (Hash == npos) {
    F.Name = Target;
  } else {
    F.Name = Target.substr(0, Hash);
    F.Fragment = Target.substr(Hash);
  }
  return F;
}

std::optional<int> HexDigitValue(char16_t C, std::u16string* Error) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  if (Error) *Error = std::u16string(u"Not a valid escape character: '") + C + u"'";
  return std::nullopt;
}

std::u16string DecodePercentEscapes(View S) {
  // Every decoded character is examined again, because a "%" produced by
  // decoding may start a new escape with the digits that follow it. Nothing
  // before the current character can hold a "%", so scanning on from here
  // gives the same text as restarting at the beginning, in linear time.
  std::u16string Out;
  Out.reserve(S.size());
  size_t I = 0;
  std::optional<char16_t> Pending;
  while (Pending || I < S.size()) {
    const char16_t C = Pending ? *Pending : S[I++];
    Pending.reset();
    if (C != u'%') {
      Out.push_back(C);
      continue;
    }
    const auto Decoded = I + 2 <= S.size() ? DecodePair(S[I], S[I + 1]) : std::nullopt;
    if (!Decoded) {
      Out.push_back(C);
      Out.append(S.substr(I));
      break;
    }
    I += 2;
    Pending = *Decoded;
  }
  return Out;
}

std::u16string UrlToDosPath(View Url) {
  std::u16string S = DecodePercentEscapes(Url);
  if (S.find(u'/') == npos) return S;

  // Which prefix goes: "file:///C|/x" and "file:/C|/x" lose every slash
  // before the drive; a rooted POSIX path keeps its leading slash, so
  // "file:///home/x" becomes "\home\x" rather than a relative "home\x".
  size_t At = FindNoCase(S, u"file:///");
  size_t Length = 8;
  if (At == npos) {
    At = FindNoCase(S, u"file://");
    Length = 7;
    if (At == npos) {
      At = FindNoCase(S, u"file:/");
      Length = 6;
    }
  }
  if (At != npos) {
    if (Length != 7 && !IsDriveLetterStart(View(S).substr(At + Length))) --Length;
    S.erase(At, Length);
  }
  std::replace(S.begin(), S.end(), u'|', u':');
  std::replace(S.begin(), S.end(), u'/', u'\\');
  return S;
}

std::u16string DosPathWithRoot(View Name, View Root) {
  std::u16string S = std::u16string(platform::TrimBlanks(UrlToDosPath(Name)));
  if (!S.empty() && !Root.empty() && !StartsWith(S, u"\\\\") && Pos(u":", S) != 2 && S[0] == u'\\')
    return std::u16string(Root) + S;
  return S;
}

View WithoutQueryOrFragment(View Name) {
  return Name.substr(0, Name.find_first_of(u"?#"));
}

int PosFrom(View Sub, View Text, int Start) {
  if (Start <= 1) return Pos(Sub, Text);
  if (static_cast<size_t>(Start) > Text.size()) return 0;
  const int P = Pos(Sub, Text.substr(static_cast<size_t>(Start) - 1));
  return P == 0 ? 0 : P + Start - 1;
}

}  // namespace norlo
