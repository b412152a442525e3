#pragma once
// Everything in libplatform is visible to the programs and libraries that load it.
#define PLATFORM_API __attribute__((visibility("default")))
