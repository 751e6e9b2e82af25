#pragma once

#include <string>

#include "PasswordHasher.h"

namespace accountd {

// The key of the remembered-password tags, in a file of its own (0600) beside the store, never in
// it. The first process to find no file makes one; processes started together all end up with the
// one that was written first. Several machines on one database are given the same file.
bool loadOrCreateRememberKey(const std::string& path, PasswordHasher::Key& key, std::string& error);

}  // namespace accountd
