#pragma once
// The developer menu of the windowed game: "System" with Quit, "Logics" with
// one command for each logic number.
#include <memory>

#include "platform/app/menu_bar.h"

std::unique_ptr<plat::app::MenuBar> MakeDeveloperMenu();
