// Command codes and application types of the suite message. Shared by every
// program of the suite and by the host stand-in; needs no <windows.h>.
#pragma once

#include <cstdint>

// The name every participant registers; equal names give equal numbers.
inline constexpr char kSuiteMessageName[] = "UM_COMMAND_FOR_WIBS_ETC";

// Answers to UMC_APP_TYPE.
enum AppType : int32_t {
    APP_NONE = 0,
    APP_WIB = 1,
    APP_TRASH = 2,
    APP_ZINDLE_BUTTON = 3,
    APP_DROP_CONTAINER = 4,
    APP_NO_DROP = 5,
    APP_MEMLA = 6,
    APP_TALLO = 7,
    APP_ZINDLE = 8,
};

// wParam of the suite message. Codes not listed are answered with 0.
enum SuiteCommand : uint16_t {
    UMC_DESK_LDOWN = 50,
    UMC_DESK_RDOWN = 51,
    UMC_DESK_LUP = 52,
    UMC_DESK_RUP = 53,

    UMC_PING = 100,
    UMC_GET_LIST_WINDOW = 101,
    UMC_GET_DROP_DIR = 103,  // to a wib
    UMC_SET_TARGET = 103,    // to a launcher button: same number, other receiver
    UMC_HILITE_AT = 104,
    UMC_GET_HILITE = 105,
    UMC_CLEAR_HILITE = 106,
    UMC_GET_ICON_POS = 107,
    UMC_RELIST = 108,
    UMC_IS_ICON_AT = 109,
    UMC_DESCRIBE = 111,
    UMC_DROP_HINT = 113,
    UMC_APP_TYPE = 114,

    UMC_SET_CONFIRM_COPY = 120,
    UMC_SET_CONFIRM_MOVE = 121,
    UMC_SET_CONFIRM_DELETE = 122,
    UMC_SET_CONFIRM_OVERWRITE = 123,
    UMC_SET_CONFIRM_NEWER = 124,
    UMC_SET_CONFIRM_DELDIR = 125,
    UMC_SET_SHOW_COLOUR = 126,
    UMC_SET_FONT = 127,
    UMC_IS_ICONIC = 128,
    UMC_SET_SHOW_MENU = 129,

    UMC_TRASH_FILE = 200,
    UMC_TRASH_FLUSH = 201,
    UMC_TRASH_BEGIN = 202,

    UMC_SHELL_CREATED = 300,
    UMC_SHELL_DESTROYED = 301,

    UMC_SET_SINGLECLICK = 400,
};

// Sizes of the shared blocks that travel with the codes above.
inline constexpr uint32_t kPathBlockSize = 260;      // 103, 200: one path (MAX_PATH)
inline constexpr uint32_t kDropHintBlockSize = 100;  // 113
inline constexpr uint32_t kFontBlockSize = 60;       // 127: a whole LOGFONTA

// Header in front of every shared block.
inline constexpr uint32_t kSharedMagic = 0x4B4C4253;
struct SharedBlockHeader {
    uint32_t magic;
    uint32_t size;  // bytes of data after the header
};
static_assert(sizeof(SharedBlockHeader) == 8);

// Fixed head of the describe record (code 111). The three text buffers follow
// it back to back: program, arguments, third; a cap of 0 means "no buffer".
struct RestartRecordHead {
    uint16_t programCap;
    uint16_t argumentsCap;
    uint16_t thirdCap;
    int16_t left, top, right, bottom;
    uint16_t reserved;
};
static_assert(sizeof(RestartRecordHead) == 16);

// The caps the host uses when it asks code 111.
inline constexpr uint16_t kHostProgramCap = 260;
inline constexpr uint16_t kHostArgumentsCap = 260;
inline constexpr uint16_t kHostThirdCap = 80;
