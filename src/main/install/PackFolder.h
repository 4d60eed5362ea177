#pragma once
#include <string>

namespace tidemew::install {

// The pack an installed program ships with: `relative` resolved from the folder holding
// `program`, when a pack (its iphone/ folder) is there; "" otherwise.
std::string packBeside(const std::string& program, const std::string& relative);

// Where a program looks when no --resources is given: the pack of its own install prefix, so an
// installed or unpacked copy runs wherever it was put; else the pack the build made.
std::string defaultPack();

}  // namespace tidemew::install
