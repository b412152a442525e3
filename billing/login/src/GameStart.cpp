/*
 * Builds the game's argument list; a billing id of 0xFFFFFFFF prints as -1.
 */
#include "GameStart.h"

namespace koffra {

std::vector<std::string> GameArguments(const std::string& user_id, std::uint32_t billing_id) {
  return {kGameProgram, user_id, kPlaceholderWord, std::to_string(static_cast<std::int32_t>(billing_id))};
}

}  // namespace koffra
