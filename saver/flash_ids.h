// Identities of the Shockwave Flash ActiveX control: its class, its event
// interface, the dispatch ids that the host uses directly and the names of
// the members it looks up at run time.
#pragma once

#include <windows.h>
#include <oaidl.h>

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
inline constexpr CLSID CLSID_ShockwaveFlash = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The event interface that the control raises FSCommand through,
// {D27CDB6D-AE6D-11CF-96B8-444553540000}.
inline constexpr IID DIID_ShockwaveFlashEvents = {
    0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// Properties of the dispatch interface.
constexpr DISPID dispidLoop = 106;     // boolean
constexpr DISPID dispidPlaying = 125;  // boolean, read
constexpr DISPID dispidMenu = 135;     // boolean
constexpr DISPID dispidScale = 137;    // string

// FSCommand(command, args) on the event interface.
constexpr DISPID dispidFSCommand = 150;

// Methods, looked up by name.
inline constexpr const wchar_t* nameFlashVersion = L"FlashVersion";
inline constexpr const wchar_t* nameLoadMovie = L"LoadMovie";
inline constexpr const wchar_t* nameSetVariable = L"SetVariable";
inline constexpr const wchar_t* namePlay = L"Play";
inline constexpr const wchar_t* nameStop = L"Stop";
inline constexpr const wchar_t* nameRewind = L"Rewind";
inline constexpr const wchar_t* nameIsPlaying = L"IsPlaying";
