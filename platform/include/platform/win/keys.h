/*
 * Virtual-key codes as plain int constants in one space shared by mouse buttons and keys, each
 * below kCount, so an array of kCount entries can hold a state for every code.
 */
#pragma once
// Virtual-key codes. Letters and digits are their upper-case ASCII characters
// ('A' = 0x41, '0' = 0x30); the rest keep their classic numbers.
#include <cstdint>

namespace plat::win::vk {

// Mouse buttons take the lowest codes; key injection excludes them, and mouse-button injection
// takes only these three.
constexpr int kLButton = 0x01;
constexpr int kRButton = 0x02;
constexpr int kCancel = 0x03;
constexpr int kMButton = 0x04;
constexpr int kBack = 0x08;
constexpr int kTab = 0x09;
constexpr int kClear = 0x0C;
constexpr int kReturn = 0x0D;
// Generic modifier codes; kLShift and the codes after it name the left and right keys apart.
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kMenu = 0x12;  // Alt
constexpr int kPause = 0x13;
constexpr int kCapital = 0x14;
constexpr int kHangul = 0x15;
constexpr int kHanja = 0x19;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPrior = 0x21;  // Page Up
constexpr int kNext = 0x22;   // Page Down
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kSnapshot = 0x2C;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int kLWin = 0x5B;
constexpr int kRWin = 0x5C;
constexpr int kApps = 0x5D;
// Numpad digits run 0x60 to 0x69: numpad 7 is kNumpad0 + 7 = 0x67.
constexpr int kNumpad0 = 0x60;  // to kNumpad0 + 9
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;
constexpr int kSeparator = 0x6C;
constexpr int kSubtract = 0x6D;
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;
// F1 to F24 run 0x70 to 0x87, below kNumLock: F5 is kF1 + 4 = 0x74.
constexpr int kF1 = 0x70;  // to kF1 + 23
constexpr int kNumLock = 0x90;
constexpr int kScroll = 0x91;
constexpr int kLShift = 0xA0;
constexpr int kRShift = 0xA1;
constexpr int kLControl = 0xA2;
constexpr int kRControl = 0xA3;
constexpr int kLMenu = 0xA4;
constexpr int kRMenu = 0xA5;
constexpr int kOem1 = 0xBA;       // ;:
constexpr int kOemPlus = 0xBB;    // =+
constexpr int kOemComma = 0xBC;   // ,<
constexpr int kOemMinus = 0xBD;   // -_
constexpr int kOemPeriod = 0xBE;  // .>
constexpr int kOem2 = 0xBF;       // /?
constexpr int kOem3 = 0xC0;       // `~
constexpr int kOem4 = 0xDB;       // [{
constexpr int kOem5 = 0xDC;       // \|
constexpr int kOem6 = 0xDD;       // ]}
constexpr int kOem7 = 0xDE;       // '"

// Valid codes run 0 to kCount - 1, that is 0 to 255.
constexpr int kCount = 256;

}  // namespace plat::win::vk
