#pragma once
// The exported C functions of the dialog library "tDialogs.so". The library and the program
// share this header; nothing but C types crosses the boundary and no exception may leave it.
//
// The first argument is the owner window (the application's main window, or null). Texts are
// zero-terminated Windows-1252. User name and password buffers hold kDialogTextCapacity
// characters plus the terminator: on entry the current value, on return the entered text.

#include <cstdint>

extern "C" {

#define OSTERO_DIALOG_TEXT_CAPACITY 255

// The owner is the caller's top-level QWidget: the library is a Qt library and its dialogs are
// modal to that window. A caller without a Qt application may call it all the same (the library
// makes one for the call) with a null owner.
//
// The dialogs speak the caller's interface language: the property of this name of the
// application object holds its two-letter code ("DE"; "EN" for English). Without it, they speak
// the language of the user's locale, as the caller then does.
#define OSTERO_DIALOG_LANGUAGE_PROPERTY "osteroInterfaceLanguage"

// The shared-memory dialog shows and changes the remote access of the local agent in the
// agent's configuration file: the file this environment variable names, else the agent's
// default "/etc/taveric/vigant.conf" (an agent started with --config FILE reads another).
#define OSTERO_DIALOG_AGENT_CONFIG_VARIABLE "TAVERIC_VIGANT_CONFIG"

// 1 = OK. With a null user name buffer only the password is asked for.
typedef int32_t (*TShowPasswordDialogFn)(void* owner, const char* message, char* userName,
                                         char* password);
// The configuration dialogs answer 1 when they stored a changed setting, else 0.
typedef int32_t (*TShowIpConfigDialogFn)(void* owner, const char* host, const char* agentPassword,
                                         int32_t port, int32_t timeoutMs);
typedef int32_t (*TShowSharedMemConfigDialogFn)(void* owner, const char* text, int32_t timeoutMs);
typedef int32_t (*TShowRegConfigDialogFn)(void* owner, const char* text);
// 1 = the settings changed and the caller reloads them.
typedef int32_t (*TShowOptionsDialogFn)(void* owner, int32_t optionValue, uint8_t flag);

} // extern "C"
