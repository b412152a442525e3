#pragma once
// The per-thread last error and the translation of errno values.
#include "platform/net/errors.h"

namespace plat::net::detail {

void SetLastError(int error);
// The Windows number for an errno value.
int ErrorFromErrno(int errno_value);
// Sets the last error from errno; answers kSocketError for the caller to return.
int FailFromErrno();
// Sets the last error; answers kSocketError.
int Fail(int error);
// True for the errors of a connection that stood and then broke (as opposed
// to one that never stood).
bool BrokeAfterConnecting(int errno_value);
// True for the errors with which a send or receive on a connection that stood
// finds it gone for good (reset, aborted, timed out).
bool EndsTheConnection(int errno_value);
// False (with kNotInitialised set) until Startup has succeeded.
bool CheckStarted();

}  // namespace plat::net::detail
