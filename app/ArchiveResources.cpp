/*
 * Turns the names that pages write for sheets and pictures into member names and reads their
 * bytes. ResolveMemberName works on text alone and returns a path joined with "/" that has no
 * leading slash and no "." or ".." parts. Fetch expects such a path: it asks the open archive
 * first and then builds a file name beside the archive, so resolve a name before fetching it. An
 * empty result from the first step makes the second return false.
 */
#include "app/ArchiveResources.h"

#include "html/urls/UrlHelpers.h"
#include "platform/CodePages.h"
#include "platform/SafeFile.h"

#include <vector>

namespace norlo {

namespace {

// %XX escapes as UTF-8 bytes; a "%" not followed by two hex digits stays.
std::u16string DecodeUtf8Escapes(const std::u16string& text)
{
    if (text.find(u'%') == std::u16string::npos)
        return text;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "%41" high is 4 and low is 1, giving byte 65, "A". Bytes are gathered first and
        // decoded together at the end, because one character may span several escapes.
        const auto high = text[i] == u'%' && i + 2 < text.size() ? HexDigitValue(text[i + 1]) : std::nullopt;
        const auto low = high ? HexDigitValue(text[i + 2]) : std::nullopt;
        if (low) {
            bytes += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            bytes += platform::EncodeUtf8(std::u16string_view(&text[i], 1));
        }
    }
    return platform::DecodeUtf8Lenient(bytes);
}

// "http:" counts, but "c:" does not, since at least two characters must precede the colon. A slash
// before the colon also rules a scheme out.
bool HasScheme(const std::u16string& name)
{
    const auto colon = name.find(u':');
    if (colon == std::u16string::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char16_t ch = name[i];
        const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
        if (!letter && !(i > 0 && ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.')))
            return false;
    }
    return true;
}

} // namespace

ArchiveResources::ArchiveResources(HelpArchive& archive, std::function<std::string()> archivePath)
    : FArchive(archive), FArchivePath(std::move(archivePath))
{
}

std::u16string ArchiveResources::ResolveMemberName(const std::u16string& page, const std::u16string& name)
{
    // Cut before decoding, so an escaped "%3F" stays part of the name instead of starting a query.
    std::u16string path = name.substr(0, name.find_first_of(u"?#"));
    if (path.empty() || HasScheme(path))
        return {};
    for (char16_t& ch : path)
        if (ch == u'\\')
            ch = u'/';
    // Decoded before the split below, so "%2E%2E" is resolved like a plain "..".
    path = DecodeUtf8Escapes(path);
    if (path.front() != u'/') {
        std::u16string base = page;
        for (char16_t& ch : base)
            if (ch == u'\\')
                ch = u'/';
        const auto slash = base.rfind(u'/');
        path = (slash == std::u16string::npos ? std::u16string() : base.substr(0, slash + 1)) + path;
    }
    // Page "a/b/p.html" with "../x.css" gives "a/b/../x.css": "b" is popped and "a/x.css" remains.
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find(u'/', start), path.size());
        const std::u16string part = path.substr(start, end - start);
        if (part == u"..") {
            if (parts.empty())
                return {};
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::u16string member;
    for (const std::u16string& part : parts)
        member += (member.empty() ? u"" : u"/") + part;
    return member;
}

bool ArchiveResources::Fetch(const std::u16string& member, std::string& bytes)
{
    if (member.empty())
        return false;
    if (FArchive.Active() && FArchive.DirectoryLoaded()) {
        if (const auto stream = FArchive.ExtractFileToStream(member)) {
            // An oversized member ends the search here; the folder is not tried in its place.
            if (static_cast<std::int64_t>(stream->size()) > MaxResourceBytes)
                return false;
            bytes.assign(reinterpret_cast<const char*>(stream->data()), stream->size());
            return true;
        }
    }
    const std::string archivePath = FArchivePath();
    const auto slash = archivePath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : archivePath.substr(0, slash + 1);
    return platform::ReadFileSafely(folder + platform::EncodeUtf8(member), bytes, MaxResourceBytes) ==
           platform::FileError::None;
}

} // namespace norlo
