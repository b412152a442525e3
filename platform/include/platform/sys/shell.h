#pragma once
// Shell open, for the one thing the programs open: a web page, in the
// desktop's browser (through xdg-open). Only an http or https address passes;
// a file, a program, an option or an address with blanks, quotes or control
// characters is refused before anything starts.
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/sys/process.h"

namespace plat::sys {

// An absolute http:// or https:// address with a host, an optional port, and
// nothing outside the characters addresses are made of.
PLATFORM_API bool IsWebAddress(std::string_view address);

// Starts the desktop's opener (xdg-open, found on PATH) with the address as
// its one argument and does not wait for it. False, with the reason in
// `error`, when the address is refused or no opener can be started.
PLATFORM_API bool OpenWebAddress(std::string_view address, std::string* error = nullptr);

// The same, handing the opener's process to the caller, who can learn from
// its exit code whether the page opened (0) or the opener failed.
PLATFORM_API std::unique_ptr<Process> StartWebOpener(std::string_view address, std::string* error = nullptr);

}  // namespace plat::sys
