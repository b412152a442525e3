/*
 * Default text sinks that drop every message and log line.
 */
#include "IStrOut.h"

void IStrOut::MsgOut(const char*) {}
void IStrOut::Log(const char*) {}
