// The stand-in Flash control for tests: a test-only ActiveX control that
// offers the Shockwave Flash control's dispatch members (with the same
// dispatch ids) and event interface under a class ID of its own.
//
// DllRegisterServer registers it under the key
//   HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32
// (Wine keeps that in the machine's part of the registry; the test prefix is
// private to the build); DllUnregisterServer removes the class's key.
//
// A test drives it through environment variables, read whenever a control is
// created, and through the content of the movie files it loads:
// - ZV_FAKE_FLASH_LOG: a file that receives one line per call, fields
//   separated by tabs: milliseconds since the process started, the member,
//   then its arguments and results (see fake_control.cpp for each line).
// - ZV_FAKE_FLASH_VERSION: what FlashVersion returns, decimal or 0x hex;
//   0x00090000 (major version 9) when unset.
// - ZV_FAKE_FLASH_FAIL: the name of one dispatch member (for example
//   LoadMovie) that fails with an exception whose description reads
//   "fake failure of <member>".
// - A movie file holds lines of the form
//     play <ms>                          playing time after Play, 1000 when absent
//     fscommand <ms> <command> [args]    FSCommand raised <ms> after Play
//   other lines are ignored; a missing file plays for 1000 ms.
#pragma once

#include <windows.h>

// {A9611C29-2958-4823-B3B3-6B7E6D5D88ED}
inline constexpr CLSID CLSID_FakeFlash = {
    0xA9611C29, 0x2958, 0x4823, {0xB3, 0xB3, 0x6B, 0x7E, 0x6D, 0x5D, 0x88, 0xED}};
inline constexpr const char* fakeFlashClassIdText = "{A9611C29-2958-4823-B3B3-6B7E6D5D88ED}";

inline constexpr const char* fakeFlashLogVariable = "ZV_FAKE_FLASH_LOG";
inline constexpr const char* fakeFlashVersionVariable = "ZV_FAKE_FLASH_VERSION";
inline constexpr const char* fakeFlashFailVariable = "ZV_FAKE_FLASH_FAIL";
