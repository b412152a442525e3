#pragma once
// How the game client is started: the program ".\Quorl.dat" with the user id,
// a placeholder word and the billing id as three arguments of their own, so
// that nothing the player typed can shift the fields the game reads.
#include <cstdint>
#include <string>
#include <vector>

namespace koffra {

constexpr const char* kGameProgram = ".\\Quorl.dat";
// Holds no blank and nothing of the password.
constexpr const char* kPlaceholderWord = "billing";

// The argument vector, the program first; the billing id in signed decimal.
std::vector<std::string> GameArguments(const std::string& user_id, std::uint32_t billing_id);

}  // namespace koffra
