// A scripted stand-in for the compression library, for the component's side
// of the protocol. The member name says what to do:
//   result:N        return N
//   message:A:TEXT  report message code A with TEXT, return 0
//   fail:A:B:WHY    report message code A with "WHY: item" and the reason WHY,
//                   return -B
//   skip:T:C        report a skip of type T with code C; 1 extracted unless refused
//   password        ask for a password; write the reply code and text, return 1
//   progress        report an item (a handler may throw); -3 when the reply says so
//   stream          exercise the stream entry and write what it answered
//   lend:N          open the stream expecting N bytes, write in place, and
//                   write what the stream answered
//   args            ask for arguments and write the answers
//   where           ask where the central headers of specs 0, 1 and -1 lie
//   checks          send records with wrong check values and write the answers
#include <cstdint>
#include <cstring>
#include <string>

#include "ziplib/NzRecords.h"

// C linkage keeps the plain names the loader looks up, and default visibility exports them even
// when the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The command of the running NZ_Exec call. The helpers below use it without a check, so they may
// run only after NZ_Exec has set it.
TDLLCommands* gCommand = nullptr;

// A record that passes the component's checks, with the other fields zero. HaveWide is 1, so any
// text put in MsgP must be char16_t and end in a zero.
TZCallBackStruct Record(int action) {
  TZCallBackStruct r{};
  r.Caller = gCommand->fCaller;
  r.Version = NZ_VERSION;
  r.ActionCode = action;
  r.HaveWide = 1;
  r.Check = NZ_CALLBACK_CHECK;
  return r;
}

std::u16string Wide(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

// A null pointer gives an empty string, and the limit of 4096 characters stops a reply that lacks
// its ending zero. Characters above one byte are cut, so scripts should stay with ASCII.
std::string Narrow(const char16_t* s) {
  std::string out;
  for (size_t i = 0; s && s[i] && i < 4096; ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}

// Sets the request fields anew on each call and leaves the others alone, so a script keeps one
// record from identify to close. Answers come back in the same record: ArgLL, ArgI and BufP must
// be read before the next call overwrites them.
int32_t Stream(TZStreamRec& r, int op, void* buffer, int64_t argLL, int32_t argI) {
  r.Caller = gCommand->fCaller;
  r.Version = NZ_VERSION;
  r.OpCode = op;
  r.BufP = buffer;
  r.ArgLL = argLL;
  r.ArgI = argI;
  r.Check = NZ_STREAM_CHECK;
  return gCommand->ZStreamFunc(&r);
}

// Writes `text` to stream 0 from its start, opening and closing it.
int32_t WriteOut(const std::string& text) {
  TZStreamRec r{};
  if (Stream(r, zsoIdentify, nullptr, 0, 0) != 1 || Stream(r, zsoOpen, nullptr, 0, 0) != 1)
    return 0;
  Stream(r, zsoWrite, const_cast<char*>(text.data()), 0, static_cast<int32_t>(text.size()));
  Stream(r, zsoClose, nullptr, 0, 0);
  return 1;
}

std::string Ask(uint32_t which, int32_t index, int32_t* reply, int32_t* count) {
  TZCallBackStruct r = Record(zacArg);
  r.Arg1 = which;
  r.Arg3 = index;
  *reply = gCommand->ZCallbackFunc(&r);
  // On the way in Arg3 is the index, on the way back the count. It is copied even when the request
  // is refused, so the "args" script can report the count for an empty list.
  if (count) *count = r.Arg3;
  if (*reply != 1) return {};
  // A narrow answer has its length in Arg1 and need not end in a zero; a wide one is read up to
  // its zero.
  if (!r.HaveWide) return std::string(static_cast<const char*>(r.MsgP), r.Arg1);
  return Narrow(static_cast<const char16_t*>(r.MsgP));
}

int32_t Run(const std::string& script) {
  // Without a colon `find` gives npos, so the whole script becomes the verb and `rest` is empty.
  const std::string verb = script.substr(0, script.find(':'));
  const std::string rest =
      script.find(':') == std::string::npos ? "" : script.substr(script.find(':') + 1);
  if (verb == "result") return std::stoi(rest);
  if (verb == "message") {
    // Splits at the first colon only, so the text may hold colons: "5:a:b" is code 5 with the text
    // "a:b". Base 0 in stoul lets a script write the code in hex with 0x.
    const std::u16string text = Wide(rest.substr(rest.find(':') + 1));
    TZCallBackStruct r = Record(zacMessage);
    r.Arg1 = static_cast<uint32_t>(std::stoul(rest.substr(0, rest.find(':')), nullptr, 0));
    r.MsgP = text.c_str();
    gCommand->ZCallbackFunc(&r);
    return 0;
  }
  if (verb == "fail") {
    // For "5:21:no room" `second` is 4, the reason is "no room" and the text "no room: item.html".
    // The stoi at the end reads "21:no room", stops at the colon and returns -21.
    const size_t second = rest.find(':', rest.find(':') + 1);
    const std::u16string reason = Wide(rest.substr(second + 1));
    const std::u16string text = reason + u": item.html";
    TZCallBackStruct r = Record(zacMessage);
    r.Arg1 = static_cast<uint32_t>(std::stoul(rest.substr(0, rest.find(':')), nullptr, 0));
    r.MsgP = text.c_str();
    r.Msg2P = reason.c_str();
    gCommand->ZCallbackFunc(&r);
    return -std::stoi(rest.substr(rest.find(':') + 1));
  }
  if (verb == "skip") {
    const std::u16string item = u"skipped.htm";
    TZCallBackStruct r = Record(zacSkipped);
    // The type travels one higher than the script gives it: "skip:3:7" sends 4 in Arg2 and 7 in
    // Arg1.
    r.Arg2 = static_cast<uint32_t>(std::stoi(rest.substr(0, rest.find(':')))) + 1;
    r.Arg1 = static_cast<uint32_t>(std::stoi(rest.substr(rest.find(':') + 1)));
    r.MsgP = item.c_str();
    // A reply of 1 means the component refuses to go on, which ends the run with -21. Any other
    // reply writes "skipped" and counts one extracted.
    return gCommand->ZCallbackFunc(&r) == 1 ? -21 : WriteOut("skipped");
  }
  if (verb == "password") {
    TZCallBackStruct r = Record(zacPassword);
    r.Arg1 = 40;
    const int32_t reply = gCommand->ZCallbackFunc(&r);
    std::string text = std::to_string(reply) + ":" + std::to_string(r.Arg1);
    if (reply == 1) text += ":" + Narrow(static_cast<const char16_t*>(r.MsgP));
    return WriteOut(text);
  }
  if (verb == "progress") {
    const std::u16string item = u"page.htm";
    TZCallBackStruct r = Record(zacItem);
    r.MsgP = item.c_str();
    r.File_Size = 10;
    const int32_t reply = gCommand->ZCallbackFunc(&r);
    // Two replies end the run with their own results, -4 with -3 and -2 with -1; any other is
    // written out for the test to read.
    if (reply == -4) return -3;
    if (reply == -2) return -1;
    return WriteOut("progress " + std::to_string(reply));
  }
  if (verb == "stream") {
    TZStreamRec r{};
    std::string log;
    auto note = [&](int32_t reply) { log += std::to_string(reply) + ","; };
    note(Stream(r, zsoIdentify, nullptr, 0, 0));
    note(Stream(r, zsoOpen, nullptr, 0, 0));
    note(Stream(r, zsoWrite, const_cast<char*>("abc"), 0, 3));
    note(Stream(r, zsoSeek, nullptr, 10, 0));  // past the end
    note(Stream(r, zsoWrite, const_cast<char*>("Z"), 0, 1));
    // Cut to 32 bits this position would be 2, so the ArgLL logged next shows whether the full
    // value survived.
    note(Stream(r, zsoSeek, nullptr, 0x100000002ll, 0));  // beyond 32 bits, no write
    log += std::to_string(r.ArgLL) + ",";
    note(Stream(r, zsoSeek, nullptr, -1, 0));
    char buffer[8];
    note(Stream(r, zsoSeek, nullptr, 1, 0));
    note(Stream(r, zsoRead, buffer, 0, -5));
    log += std::to_string(r.ArgI) + ",";
    note(Stream(r, zsoRead, nullptr, 0, 4));
    note(Stream(r, zsoWrite, nullptr, 0, 4));
    note(Stream(r, zsoRead, buffer, 0, 2));
    log += std::string(buffer, 2) + ",";
    // Asks for more than `buffer` holds and relies on the stream to stop at its end. With "abc" at
    // 0 and "Z" at 10 the stream has 11 bytes; after the read of 2 from position 1, 8 are left,
    // which just fill the buffer. Writing more before this point needs a larger buffer.
    note(Stream(r, zsoRead, buffer, 0, 100));
    log += std::to_string(r.ArgI) + ",";
    note(Stream(r, 9, nullptr, 0, 0));
    // Goes to the end, so that ArgLL gives the size and the log lands behind the data. The reply
    // to the close is noted after `tail` is made and so does not appear in the output.
    note(Stream(r, zsoSeek, nullptr, 0, 2));
    log += std::to_string(r.ArgLL);
    const std::string tail = "|" + log;
    Stream(r, zsoWrite, const_cast<char*>(tail.data()), 0, static_cast<int32_t>(tail.size()));
    note(Stream(r, zsoClose, nullptr, 0, 0));
    return 1;
  }
  if (verb == "lend") {
    TZStreamRec r{};
    std::string log;
    auto note = [&](int32_t reply) { log += std::to_string(reply) + ","; };
    Stream(r, zsoIdentify, nullptr, 0, 0);
    note(Stream(r, zsoOpen, nullptr, std::stoll(rest), 0));
    note(Stream(r, zsoLend, nullptr, 0, 5));
    log += std::to_string(r.ArgI) + ",";
    // Stream passed a null BufP, so a pointer here can only come from the component; a refused
    // loan leaves nothing to write to.
    if (r.BufP != nullptr) std::memcpy(r.BufP, "hello", 5);
    note(Stream(r, zsoCommit, nullptr, 0, 5));
    note(Stream(r, zsoCommit, nullptr, 0, 1));  // past the loan
    note(Stream(r, zsoLend, nullptr, 0, 3));
    note(Stream(r, zsoSeek, nullptr, 1, 0));  // ends the loan
    note(Stream(r, zsoCommit, nullptr, 0, 3));
    note(Stream(r, zsoLend, nullptr, 0, 3));  // not at the end
    note(Stream(r, zsoLend, nullptr, 0, -3));
    // The seek to 1 above moved the position, so it has to return to the end before the log is
    // written, or the log would overwrite "hello".
    Stream(r, zsoSeek, nullptr, 0, 2);
    const std::string tail = "|" + log;
    Stream(r, zsoWrite, const_cast<char*>(tail.data()), 0, static_cast<int32_t>(tail.size()));
    Stream(r, zsoClose, nullptr, 0, 0);
    return 1;
  }
  if (verb == "where") {
    std::string log;
    for (const int32_t index : {0, 1, -1}) {
      TZCallBackStruct r = Record(zacArg);
      r.Arg1 = zaaCentralOffset;
      r.Arg3 = index;
      // Preset to -1, so an offset the component did not fill in shows as -1 and cannot be taken
      // for offset 0.
      r.File_Size = -1;
      const int32_t reply = gCommand->ZCallbackFunc(&r);
      log += std::to_string(reply) + ":" + std::to_string(r.File_Size) + ",";
    }
    return WriteOut(log);
  }
  if (verb == "args") {
    std::string log;
    int32_t reply = 0;
    int32_t count = -1;
    log += Ask(zaaTarget, 0, &reply, nullptr).empty() ? "no-target;" : "target;";
    // This is the running script itself, prefix included, so the log holds "0:args" here.
    const std::string first = Ask(zaaFileSpec, 0, &reply, &count);
    log += first + ";" + std::to_string(count) + ";";
    Ask(zaaFileSpec, 1, &reply, &count);
    log += std::to_string(reply) + ";";
    Ask(zaaFileSpec, -1, &reply, &count);
    log += std::to_string(reply) + ";";
    Ask(zaaExcludeSpec, 0, &reply, &count);
    log += std::to_string(reply) + "/" + std::to_string(count) + ";";
    log += Ask(zaaComment, 0, &reply, nullptr) + ";";
    Ask(10, 0, &reply, nullptr);
    log += std::to_string(reply);
    return WriteOut(log);
  }
  if (verb == "checks") {
    TZCallBackStruct c = Record(zacMessage);
    // Only the check value is wrong, so a refusal can have no other cause. The stream record below
    // lacks both version and check, and the last record is sound but for its action code.
    c.Check = 0;
    const int32_t callbackReply = gCommand->ZCallbackFunc(&c);
    TZStreamRec s{};
    s.Caller = gCommand->fCaller;
    s.OpCode = zsoIdentify;
    const int32_t streamReply = gCommand->ZStreamFunc(&s);
    TZCallBackStruct unknown = Record(17);
    const int32_t unknownReply = gCommand->ZCallbackFunc(&unknown);
    return WriteOut(std::to_string(callbackReply) + "," + std::to_string(streamReply) + "," +
                    std::to_string(unknownReply));
  }
  return 0;
}

}  // namespace

// Checks the command before using its function pointers, then asks for file spec 0 and runs what
// follows "0:" as the script. For "0:result:3" Run gets "result:3" and the call returns 3. A spec
// without that prefix gives -18, a wrong check value -5.
FAKE_EXPORT int32_t NZ_Exec(TDLLCommands* command) {
  if (command->fCheck != NZ_COMMAND_CHECK) return -5;
  // Has to come before Ask, which already calls back through it.
  gCommand = command;
  int32_t reply = 0;
  std::string spec = Ask(zaaFileSpec, 0, &reply, nullptr);
  if (spec.rfind("0:", 0) != 0) return -18;
  const int32_t result = Run(spec.substr(2));
  gCommand = nullptr;
  return result;
}

FAKE_EXPORT int32_t NZ_Version(void) {
  return NZ_VERSION;
}
FAKE_EXPORT int32_t NZ_PrivVersion(void) {
  return NZ_MIN_PRIVATE_VERSION;
}
FAKE_EXPORT int32_t NZ_Abort(uint32_t) {
  return 0;
}
// `size` counts characters and must leave room for the ending zero. The name has 12, so a size of
// 12 returns 0 and leaves the buffer untouched, while 13 copies 26 bytes and returns 12.
FAKE_EXPORT int32_t NZ_Name(char16_t* buffer, int32_t size, int32_t) {
  const std::u16string name = u"fake library";
  if (size <= static_cast<int32_t>(name.size())) return 0;
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  return static_cast<int32_t>(name.size());
}
FAKE_EXPORT const char* NZ_Banner(void) {
  return "fake";
}
FAKE_EXPORT const char* NZ_Path(void) {
  return "";
}
