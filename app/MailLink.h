#pragma once

#include <string>

namespace norlo {

// A mailto: link as it is handed to the desktop's mail program: the address
// and only the header fields a page may fill in for the reader (subject,
// body, cc, bcc). Anything else in the query, such as a file to attach or a
// header the mail program acts on, is dropped, so a page cannot make the
// mail program do more than start a message. Names are compared after their
// percent escapes are read, without regard to case; values pass unchanged.
// The fragment is dropped too. A target that is not a mailto: link comes
// back as it was.
std::u16string SafeMailLink(const std::u16string& url);

}  // namespace norlo
