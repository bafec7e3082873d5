/* Records exchanged between the zip component and the compression library.
 *
 * One header for both sides. The fields keep the order and widths of the
 * library's original 32-bit protocol; pointers have native width and every
 * record uses natural alignment, so the offsets differ between 32-bit and
 * 64-bit builds. The static_asserts below pin both layouts: a change to a
 * record that would make the two sides disagree fails to compile. */
#ifndef NORLO_ZIPLIB_NZRECORDS_H
#define NORLO_ZIPLIB_NZRECORDS_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Version and build the component insists on. */
#define NZ_VERSION 190
#define NZ_MIN_PRIVATE_VERSION 1900095

/* Check values: the receiver refuses a record that does not carry its value. */
#define NZ_COMMAND_CHECK 0x4E5A4331u  /* command record */
#define NZ_CALLBACK_CHECK 0x4E5A4332u /* callback record */
#define NZ_STREAM_CHECK 0x4E5A4333u   /* stream record */

/* Extraction option bits of TDLLCommands.fOptions. */
#define NZ_OPT_EXTRACT 0x04u
#define NZ_OPT_TEST 0x08u
#define NZ_OPT_ALWAYS 0x20u
#define NZ_OPT_UPDATE 0x80u
#define NZ_OPT_FRESHEN 0x100u
#define NZ_OPT_DIRNAMES 0x200u
#define NZ_OPT_OVERWRITE 0x400u
#define NZ_OPT_NTFS 0x8000000u

/* Callback actions (low 6 bits of ActionCode). */
enum TActionCodes {
  zacNone = 0,
  zacItem = 1,
  zacProgress = 2,
  zacEndOfBatch = 3,
  zacCount = 4,
  zacSize = 5,
  zacXItem = 6,
  zacXProgress = 7,
  zacMessage = 8,
  zacNewName = 9,
  zacPassword = 10,
  zacCRCError = 11,
  zacOverwrite = 12,
  zacSkipped = 13,
  zacComment = 14,
  zacData = 15,
  zacExtName = 16,
  zacNone2 = 17,
  zacKey = 18,
  zacArg = 19,
  zacNone3 = 20
};

/* Arguments a zacArg request may ask for (Arg1). */
enum TZAArgs {
  zaaTarget = 0,
  zaaPassword = 1,
  zaaRootDir = 2,
  zaaExtractBase = 3,
  zaaComment = 4,
  zaaFileSpec = 5,
  zaaExcludeSpec = 6,
  zaaStoreSuffixes = 7,
  zaaTempDir = 8,
  /* Where the central header of file specification Arg3 lies in the
   * archive, as the component's directory found it: reply 1 with the file
   * offset in File_Size, or 0 when the component does not know the member.
   * Only a hint that spares the library a walk through the whole directory;
   * the library reads the header there and uses it only when its name is
   * the one asked for. A component that does not know the request replies
   * -5 and the library walks. */
  zaaCentralOffset = 9
};

/* Skip types; a skip report carries the type plus 1 in Arg2. */
enum TZASkipTypes {
  stOnFreshen = 0,
  stNoOverwrite,
  stFileExists,
  stBadPassword,
  stBadName,
  stCompressionUnknown,
  stUnknownZipHost,
  stZipFileFormatWrong,
  stGeneralExtractError,
  stUser,
  stCannotDo,
  stNotFound,
  stNoShare,
  stNoAccess,
  stNoOpen,
  stDupName,
  stReadError,
  stSizeChange
};

/* Stream operations (TZStreamRec.OpCode). */
enum TZStreamOps {
  zsoIdentify = 0,
  zsoOpen = 1, /* ArgLL: the size the member should reach, a hint to size the
                  stream by that the library bounds by its own caps */
  zsoClose = 2,
  zsoSeek = 3,
  zsoRead = 4,
  zsoWrite = 5,
  /* Writing in place, which spares a copy of every byte: zsoLend asks for
   * ArgI writable bytes at the end of the stream (the position must be
   * there) and gets them in BufP with reply 1; zsoCommit then adds the first
   * ArgI of them to the stream. The loan ends with any other request. A
   * stream that cannot lend replies 0 and the library writes with zsoWrite. */
  zsoLend = 6,
  zsoCommit = 7
};

struct TZSSArgs;
struct TZCallBackStruct;
struct TZStreamRec;

typedef int32_t (*TZCallbackFunc)(struct TZCallBackStruct* record);
typedef int32_t (*TZStreamFunc)(struct TZStreamRec* record);

/* Command record handed to NZ_Exec. */
struct TDLLCommands {
  uint32_t fHandle;             /* owner window of any box; 0 when unattended */
  void* fCaller;                /* passed back in every callback and stream record */
  int32_t fVersion;             /* NZ_VERSION */
  TZCallbackFunc ZCallbackFunc; /* the component's callback entry */
  TZStreamFunc ZStreamFunc;     /* the component's stream entry */
  int32_t fVerbosity;           /* 0 normal, 1 verbose, -1 tracing */
  int32_t fEncodedAs;           /* name encoding option (0: automatic) */
  struct TZSSArgs* fSS;         /* stream-to-stream operations only */
  int32_t fFromPage;            /* code page for unflagged names (0: ANSI) */
  uint32_t fOptions;            /* NZ_OPT_* bits */
  int32_t fPwdReqCount;         /* how often a password may be asked for */
  int32_t fEncodeAs;
  int32_t fLevel;
  int32_t fDate;
  uint8_t fNotUsed[16];
  uint32_t fCheck; /* NZ_COMMAND_CHECK */
};

/* Callback record filled by the library. */
struct TZCallBackStruct {
  void* Caller;
  int32_t Version;
  int32_t IsOperationZip; /* boolean: adding (1) or extracting (0) */
  int32_t ActionCode;     /* low 6 bits: TActionCodes */
  int32_t HaveWide;       /* texts are UTF-16 (non-zero) or UTF-8 (zero) */
  const void* MsgP;       /* text in; the component's reply text out */
  const void* Msg2P;      /* second text, or raw data; for zacMessage, when not
                             null, the reason alone (MsgP without the item it
                             names), in the same encoding as MsgP: a run that
                             then fails with the message's code fails for it */
  int64_t File_Size;
  int64_t Written;
  uint32_t Arg1;
  uint32_t Arg2;
  int32_t Arg3;
  uint32_t Check; /* NZ_CALLBACK_CHECK */
};

/* Stream record: the library's requests to a stream the component serves. */
struct TZStreamRec {
  void* Caller;
  int32_t Version;
  void* StrmP; /* the stream object: set by open, cleared by close */
  int32_t Number;
  int32_t OpCode; /* TZStreamOps */
  void* BufP;
  int64_t ArgLL;  /* size or position */
  int32_t ArgI;   /* byte count, or seek origin */
  uint32_t ArgD;  /* DOS date and time */
  uint32_t ArgA;  /* attributes */
  uint32_t Check; /* NZ_STREAM_CHECK */
};

/* Stream-to-stream arguments; not used by extraction. */
struct TZSSArgs {
  int32_t Method;
  uint32_t CRC;
  int64_t Size;
  void* fSSInput;
  void* fSSOutput;
};

/* Entry points, looked up by these names in this order. */
typedef int32_t (*NZ_ExecFunc)(struct TDLLCommands* command);
typedef int32_t (*NZ_VersionFunc)(void);
typedef int32_t (*NZ_PrivVersionFunc)(void);
typedef int32_t (*NZ_AbortFunc)(uint32_t key);
typedef int32_t (*NZ_NameFunc)(char16_t* buffer, int32_t size, int32_t wide);
typedef const char* (*NZ_BannerFunc)(void);
typedef const char* (*NZ_PathFunc)(void);

#define NZ_NAME_BUFFER 260

/* Layout checks: offsets and sizes of the original 32-bit protocol, and their
 * natural-alignment counterparts on 64-bit targets. */
#ifdef __cplusplus
#define NZ_ASSERT(cond) static_assert(cond, #cond)
#else
#define NZ_ASSERT(cond) _Static_assert(cond, #cond)
#endif

#if UINTPTR_MAX == 0xFFFFFFFFu
NZ_ASSERT(offsetof(struct TDLLCommands, fHandle) == 0);
NZ_ASSERT(offsetof(struct TDLLCommands, fCaller) == 4);
NZ_ASSERT(offsetof(struct TDLLCommands, fVersion) == 8);
NZ_ASSERT(offsetof(struct TDLLCommands, ZCallbackFunc) == 12);
NZ_ASSERT(offsetof(struct TDLLCommands, ZStreamFunc) == 16);
NZ_ASSERT(offsetof(struct TDLLCommands, fVerbosity) == 20);
NZ_ASSERT(offsetof(struct TDLLCommands, fEncodedAs) == 24);
NZ_ASSERT(offsetof(struct TDLLCommands, fSS) == 28);
NZ_ASSERT(offsetof(struct TDLLCommands, fFromPage) == 32);
NZ_ASSERT(offsetof(struct TDLLCommands, fOptions) == 36);
NZ_ASSERT(offsetof(struct TDLLCommands, fPwdReqCount) == 40);
NZ_ASSERT(offsetof(struct TDLLCommands, fEncodeAs) == 44);
NZ_ASSERT(offsetof(struct TDLLCommands, fLevel) == 48);
NZ_ASSERT(offsetof(struct TDLLCommands, fDate) == 52);
NZ_ASSERT(offsetof(struct TDLLCommands, fNotUsed) == 56);
NZ_ASSERT(offsetof(struct TDLLCommands, fCheck) == 72);
NZ_ASSERT(sizeof(struct TDLLCommands) == 76);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Caller) == 0);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Version) == 4);
NZ_ASSERT(offsetof(struct TZCallBackStruct, IsOperationZip) == 8);
NZ_ASSERT(offsetof(struct TZCallBackStruct, ActionCode) == 12);
NZ_ASSERT(offsetof(struct TZCallBackStruct, HaveWide) == 16);
NZ_ASSERT(offsetof(struct TZCallBackStruct, MsgP) == 20);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Msg2P) == 24);
NZ_ASSERT(offsetof(struct TZCallBackStruct, File_Size) == 28);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Written) == 36);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg1) == 44);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg2) == 48);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg3) == 52);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Check) == 56);
NZ_ASSERT(sizeof(struct TZCallBackStruct) == 60);
NZ_ASSERT(offsetof(struct TZStreamRec, Caller) == 0);
NZ_ASSERT(offsetof(struct TZStreamRec, Version) == 4);
NZ_ASSERT(offsetof(struct TZStreamRec, StrmP) == 8);
NZ_ASSERT(offsetof(struct TZStreamRec, Number) == 12);
NZ_ASSERT(offsetof(struct TZStreamRec, OpCode) == 16);
NZ_ASSERT(offsetof(struct TZStreamRec, BufP) == 20);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgLL) == 24);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgI) == 32);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgD) == 36);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgA) == 40);
NZ_ASSERT(offsetof(struct TZStreamRec, Check) == 44);
NZ_ASSERT(sizeof(struct TZStreamRec) == 48);
NZ_ASSERT(offsetof(struct TZSSArgs, Size) == 8);
NZ_ASSERT(sizeof(struct TZSSArgs) == 24);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
NZ_ASSERT(offsetof(struct TDLLCommands, fHandle) == 0);
NZ_ASSERT(offsetof(struct TDLLCommands, fCaller) == 8);
NZ_ASSERT(offsetof(struct TDLLCommands, fVersion) == 16);
NZ_ASSERT(offsetof(struct TDLLCommands, ZCallbackFunc) == 24);
NZ_ASSERT(offsetof(struct TDLLCommands, ZStreamFunc) == 32);
NZ_ASSERT(offsetof(struct TDLLCommands, fVerbosity) == 40);
NZ_ASSERT(offsetof(struct TDLLCommands, fEncodedAs) == 44);
NZ_ASSERT(offsetof(struct TDLLCommands, fSS) == 48);
NZ_ASSERT(offsetof(struct TDLLCommands, fFromPage) == 56);
NZ_ASSERT(offsetof(struct TDLLCommands, fOptions) == 60);
NZ_ASSERT(offsetof(struct TDLLCommands, fPwdReqCount) == 64);
NZ_ASSERT(offsetof(struct TDLLCommands, fEncodeAs) == 68);
NZ_ASSERT(offsetof(struct TDLLCommands, fLevel) == 72);
NZ_ASSERT(offsetof(struct TDLLCommands, fDate) == 76);
NZ_ASSERT(offsetof(struct TDLLCommands, fNotUsed) == 80);
NZ_ASSERT(offsetof(struct TDLLCommands, fCheck) == 96);
NZ_ASSERT(sizeof(struct TDLLCommands) == 104);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Caller) == 0);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Version) == 8);
NZ_ASSERT(offsetof(struct TZCallBackStruct, IsOperationZip) == 12);
NZ_ASSERT(offsetof(struct TZCallBackStruct, ActionCode) == 16);
NZ_ASSERT(offsetof(struct TZCallBackStruct, HaveWide) == 20);
NZ_ASSERT(offsetof(struct TZCallBackStruct, MsgP) == 24);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Msg2P) == 32);
NZ_ASSERT(offsetof(struct TZCallBackStruct, File_Size) == 40);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Written) == 48);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg1) == 56);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg2) == 60);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Arg3) == 64);
NZ_ASSERT(offsetof(struct TZCallBackStruct, Check) == 68);
NZ_ASSERT(sizeof(struct TZCallBackStruct) == 72);
NZ_ASSERT(offsetof(struct TZStreamRec, Caller) == 0);
NZ_ASSERT(offsetof(struct TZStreamRec, Version) == 8);
NZ_ASSERT(offsetof(struct TZStreamRec, StrmP) == 16);
NZ_ASSERT(offsetof(struct TZStreamRec, Number) == 24);
NZ_ASSERT(offsetof(struct TZStreamRec, OpCode) == 28);
NZ_ASSERT(offsetof(struct TZStreamRec, BufP) == 32);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgLL) == 40);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgI) == 48);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgD) == 52);
NZ_ASSERT(offsetof(struct TZStreamRec, ArgA) == 56);
NZ_ASSERT(offsetof(struct TZStreamRec, Check) == 60);
NZ_ASSERT(sizeof(struct TZStreamRec) == 64);
NZ_ASSERT(offsetof(struct TZSSArgs, Size) == 8);
NZ_ASSERT(offsetof(struct TZSSArgs, fSSInput) == 16);
NZ_ASSERT(offsetof(struct TZSSArgs, fSSOutput) == 24);
NZ_ASSERT(sizeof(struct TZSSArgs) == 32);
#endif

#undef NZ_ASSERT

#ifdef __cplusplus
}
#endif

#endif
