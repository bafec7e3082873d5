// Damaged member data through the compression library's own entry point, as
// the component calls it: the input becomes one member of a small archive
// (its first bytes choose the method, the recorded CRC, the declared size
// and how much of the data the headers admit to), NZ_Exec is asked to
// extract it to a stream, and the callbacks answer as the component does:
// with or without lending the stream's memory, and with the member's central
// header offset right, wrong or unknown. The stream refuses output past a
// cap, so a bomb ends as a write error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "ziplib/NzRecords.h"

extern "C" int32_t NZ_Exec(TDLLCommands* command);

namespace {

constexpr int64_t kOutputCap = 4 << 20;
constexpr char kMemberName[] = "page.html";

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

uint32_t Read32(const uint8_t* data) {
  return data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
}

// One member with the given headers and data, its central record and the end record.
std::vector<uint8_t> OneMemberArchive(uint16_t method, uint32_t crc, uint32_t compressed, uint32_t size,
                                      const uint8_t* data, size_t length) {
  const uint32_t nameLength = sizeof(kMemberName) - 1;
  std::vector<uint8_t> out;
  Put32(out, 0x04034b50);
  Put16(out, 20);
  Put16(out, 0);
  Put16(out, method);
  Put32(out, 0x5A210000);
  Put32(out, crc);
  Put32(out, compressed);
  Put32(out, size);
  Put16(out, nameLength);
  Put16(out, 0);
  out.insert(out.end(), kMemberName, kMemberName + nameLength);
  out.insert(out.end(), data, data + length);
  const auto central = static_cast<uint32_t>(out.size());
  Put32(out, 0x02014b50);
  Put16(out, 20);
  Put16(out, 20);
  Put16(out, 0);
  Put16(out, method);
  Put32(out, 0x5A210000);
  Put32(out, crc);
  Put32(out, compressed);
  Put32(out, size);
  Put16(out, nameLength);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  out.insert(out.end(), kMemberName, kMemberName + nameLength);
  const auto centralSize = static_cast<uint32_t>(out.size()) - central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, centralSize);
  Put32(out, central);
  Put16(out, 0);
  return out;
}

struct Session {
  std::u16string target;
  std::u16string spec = u"1:page.html";
  int streamToken = 0;
  int64_t written = 0;
  bool open = false;
  bool lends = false;
  std::vector<uint8_t> loan;  // the memory lent for the next commit
  bool knowsOffset = false;
  int64_t centralOffset = 0;
};

int32_t Callback(TZCallBackStruct* record) {
  auto* session = static_cast<Session*>(record->Caller);
  if ((record->ActionCode & 0x3F) != zacArg) return 0;
  record->HaveWide = 1;
  if (record->Arg1 == zaaTarget) {
    record->MsgP = session->target.c_str();
    return 1;
  }
  if (record->Arg1 == zaaFileSpec && record->Arg3 == 0) {
    record->MsgP = session->spec.c_str();
    record->Arg3 = 1;
    return 1;
  }
  if (record->Arg1 == zaaCentralOffset) {
    if (!session->knowsOffset) return 0;
    record->File_Size = session->centralOffset;
    return 1;
  }
  return 0;
}

int32_t Stream(TZStreamRec* record) {
  auto* session = static_cast<Session*>(record->Caller);
  switch (record->OpCode) {
    case zsoIdentify:
      return 1;
    case zsoOpen:
      if (session->open) std::abort();  // one member, opened once
      session->open = true;
      record->StrmP = &session->streamToken;
      return 1;
    case zsoWrite:
      if (!session->open || record->ArgI < 0 || (record->ArgI > 0 && record->BufP == nullptr)) std::abort();
      session->loan.clear();
      if (session->written + record->ArgI > kOutputCap) return 0;
      session->written += record->ArgI;
      return 1;
    case zsoLend: {
      if (!session->open || record->ArgI < 1) std::abort();
      if (!session->lends || session->written >= kOutputCap) return 0;
      // Less than asked for now and then, as a stream near its limit lends.
      const int64_t room = kOutputCap - session->written;
      const int64_t lent = std::min<int64_t>({record->ArgI, room, (session->written % 3 == 1) ? 512 : room});
      session->loan.assign(static_cast<size_t>(lent), 0);
      record->BufP = session->loan.data();
      record->ArgI = static_cast<int32_t>(lent);
      return 1;
    }
    case zsoCommit:
      // A commit is of memory lent just before and never more than it.
      if (!session->open || record->ArgI < 0 || static_cast<size_t>(record->ArgI) > session->loan.size()) std::abort();
      session->written += record->ArgI;
      session->loan.clear();
      return 1;
    case zsoClose:
      if (!session->open) std::abort();
      session->open = false;
      record->StrmP = nullptr;
      return 1;
    default:
      return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  static norlo::fuzz::FuzzFolder folder("norlo-nzfuzz");
  const std::string path = folder.PathOf("member.zip");
  if (path.empty()) return 0;

  const uint8_t choice = data[0];
  const uint16_t method = (choice & 1) ? 0 : 8;
  const uint8_t mode = data[1];
  const uint32_t crc = Read32(data + 2);
  const uint32_t declared = Read32(data + 6);
  const uint8_t* member = data + 10;
  const size_t length = size - 10;
  // Headers that admit to less data than there is, or to more than the file holds.
  uint32_t compressed = static_cast<uint32_t>(length);
  if (choice & 2) compressed = compressed > (choice >> 2) ? compressed - (choice >> 2) : 0;
  if (choice & 0x80) compressed += 1000;

  const std::vector<uint8_t> archive = OneMemberArchive(method, crc, compressed, declared, member, length);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  const bool written = std::fwrite(archive.data(), 1, archive.size(), file) == archive.size();
  if (std::fclose(file) != 0 || !written) return 0;

  Session session;
  session.target = std::u16string(path.begin(), path.end());
  session.lends = (mode & 1) != 0;
  session.knowsOffset = (mode & 2) != 0;
  // The true offset of the one central header, or one wrong by the rest of the byte.
  const int64_t trueOffset = static_cast<int64_t>(archive.size()) - 22 - 46 - (sizeof(kMemberName) - 1);
  session.centralOffset = trueOffset + ((mode & 4) ? (mode >> 3) - 16 : 0);
  TDLLCommands command{};
  command.fCaller = &session;
  command.fVersion = NZ_VERSION;
  command.ZCallbackFunc = Callback;
  command.ZStreamFunc = Stream;
  command.fOptions = NZ_OPT_EXTRACT;
  command.fCheck = NZ_COMMAND_CHECK;
  const int32_t result = NZ_Exec(&command);
  if (session.open) std::abort();  // every opened stream is closed again
  if (result > 1) std::abort();    // one member named, at most one extracted
  return 0;
}
