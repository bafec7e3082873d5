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
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "tests/support/zip/ZipWriter.h"
#include "ziplib/NzRecords.h"

extern "C" int32_t NZ_Exec(TDLLCommands* command);

namespace {

constexpr int64_t kOutputCap = 4 << 20;
constexpr char kMemberName[] = "page.html";

uint32_t Read32(const uint8_t* data) {
  return data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
}

// Where the one member's central header starts: before it and the end record.
size_t CentralHeaderOffset(const std::string& archive) {
  constexpr size_t kEndRecord = 22;
  constexpr size_t kCentralHeader = 46;
  return archive.size() - kEndRecord - kCentralHeader - (sizeof(kMemberName) - 1);
}

// The member's compressed size as both its headers state it, whatever the data's length.
void StateCompressedSize(std::string& archive, uint32_t compressed) {
  constexpr size_t kLocalField = 18;
  constexpr size_t kCentralField = 20;
  const size_t central = CentralHeaderOffset(archive);
  std::string field;
  norlo::testing::PutU32(field, compressed);
  archive.replace(kLocalField, 4, field);
  archive.replace(central + kCentralField, 4, field);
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
    case zsoIdentify: return 1;
    case zsoOpen:
      if (session->open) std::abort();  // one member, opened once
      session->open = true;
      record->StrmP = &session->streamToken;
      return 1;
    case zsoWrite:
      if (!session->open || record->ArgI < 0 || (record->ArgI > 0 && record->BufP == nullptr))
        std::abort();
      session->loan.clear();
      if (session->written + record->ArgI > kOutputCap) return 0;
      session->written += record->ArgI;
      return 1;
    case zsoLend: {
      if (!session->open || record->ArgI < 1) std::abort();
      if (!session->lends || session->written >= kOutputCap) return 0;
      // Less than asked for now and then, as a stream near its limit lends.
      const int64_t room = kOutputCap - session->written;
      const int64_t lent =
          std::min<int64_t>({record->ArgI, room, (session->written % 3 == 1) ? 512 : room});
      session->loan.assign(static_cast<size_t>(lent), 0);
      record->BufP = session->loan.data();
      record->ArgI = static_cast<int32_t>(lent);
      return 1;
    }
    case zsoCommit:
      // A commit is of memory lent just before and never more than it.
      if (!session->open || record->ArgI < 0 ||
          static_cast<size_t>(record->ArgI) > session->loan.size())
        std::abort();
      session->written += record->ArgI;
      session->loan.clear();
      return 1;
    case zsoClose:
      if (!session->open) std::abort();
      session->open = false;
      record->StrmP = nullptr;
      return 1;
    default: return 0;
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

  norlo::testing::ZipMember entry;
  entry.name = kMemberName;
  entry.method = method;
  entry.crcOverride = crc;
  entry.declaredSizeOverride = declared;
  entry.compressedOverride = std::string(reinterpret_cast<const char*>(member), length);
  std::string archive = norlo::testing::ZipWriter().Add(std::move(entry)).Build();
  StateCompressedSize(archive, compressed);
  if (!norlo::fuzz::WriteBytes(path, reinterpret_cast<const uint8_t*>(archive.data()),
                               archive.size()))
    return 0;

  Session session;
  session.target = std::u16string(path.begin(), path.end());
  session.lends = (mode & 1) != 0;
  session.knowsOffset = (mode & 2) != 0;
  // The true offset of the one central header, or one wrong by the rest of the byte.
  const auto trueOffset = static_cast<int64_t>(CentralHeaderOffset(archive));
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
