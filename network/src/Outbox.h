#pragma once
#include "corvant/Outbox.h"
