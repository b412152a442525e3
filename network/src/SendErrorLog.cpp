/*
 * Supplies the sending side's error-log texts: fixed would-block lines, a lookup from socket error
 * number to name, and LogSendError, which writes up to three lines for one send failure if the
 * limited log admits it.
 */
#include "SendErrorLog.h"

#include <cstdio>

#include "ErrorLog.h"
#include "LimitedLog.h"

namespace corvant {

// "WSAEWOULDBLOCK happened. data stored"
const char kWouldBlockStoredLine[] =
    "WSAEWOULDBLOCK\xB9\xDF\xBB\xFD. \xB5\xA5\xC0\xCC\xC5\xB8 \xC0\xFA\xC0\xE5";
// "handled normally in FD_WRITE."
const char kWriteEventSentLine[] =
    "FD_WRITE\xBF\xA1\xBC\xAD \xC1\xA4\xBB\xF3\xC0\xFB\xC0\xB8\xB7\xCE \xC3\xB3\xB8\xAE.";
// "SOCKET_ERROR happened again in FD_WRITE."
const char kWriteEventFailedLine[] =
    "FD_WRITE\xBF\xA1\xBC\xAD \xB4\xD9\xBD\xC3 SOCKET_ERROR\xB9\xDF\xBB\xFD.";

const char* SocketErrorName(int code) {
  struct Named {
    int code;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {10004, "WSAEINTR"},       {10013, "WSAEACCES"},       {10014, "WSAEFAULT"},
      {10022, "WSAEINVAL"},      {10036, "WSAEINPROGRESS"},  {10038, "WSAENOTSOCK"},
      {10040, "WSAEMSGSIZE"},    {10045, "WSAEOPNOTSUPP"},   {10050, "WSAENETDOWN"},
      {10052, "WSAENETRESET"},   {10053, "WSAECONNABORTED"}, {10054, "WSAECONNRESET"},
      {10055, "WSAENOBUFS"},     {10057, "WSAENOTCONN"},     {10058, "WSAESHUTDOWN"},
      {10060, "WSAETIMEDOUT"},   {10065, "WSAEHOSTUNREACH"}, {10093, "WSANOTINITIALISED"},
  };
  // A linear scan of the 18 entries; an unlisted code, say 10061, gets null.
  for (const Named& named : kNames) {
    if (named.code == code) return named.name;
  }
  return nullptr;
}

void LogSendError(LimitedLog& log, int code) {
  // One Admit gates every line of the event, so a refused event writes none of them.
  if (!log.Admit()) return;
  char number[32];
  std::snprintf(number, sizeof number, "Error Num [%d]", code);
  log.Write("Send Error.");
  log.Write(number);
  // The name line follows only for codes in the table, so 10054 adds WSAECONNRESET.
  if (const char* name = SocketErrorName(code)) log.Write(name);
}

}  // namespace corvant
