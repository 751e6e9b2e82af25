#pragma once

#include "renderer/TangledBatch.h"
