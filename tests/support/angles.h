#pragma once
// The one value of pi the tests turn cameras, bones and lines by.
inline constexpr float kPi = 3.14159265f;
