#pragma once
// The error-log lines of the sending side.
namespace corvant {

class LimitedLog;

// "Send Error.", "Error Num [<code>]" and, for a known code, its name: one
// event of the log, which may count it instead.
void LogSendError(LimitedLog& log, int code);
// The name written for a socket error number, or null for one without a name.
const char* SocketErrorName(int code);

// Lines of the would-block path (code page 949 texts).
extern const char kWouldBlockStoredLine[];
extern const char kWriteEventSentLine[];
extern const char kWriteEventFailedLine[];

}  // namespace corvant
