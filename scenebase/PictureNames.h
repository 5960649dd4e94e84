#pragma once
// Picture names from patterns: every numbered family of pictures ("Shower_Animation%d_ipad.png",
// "Color%d_Blow_Animation%d_ipad.png") is named through here. The package test expands the same
// patterns over their numbers, so a missing picture of a family is caught.
#include <string>

// The pattern with its first "%d" replaced by n: "hairband%d_pannel_ipad.png" and 3 give
// "hairband3_pannel_ipad.png". A pattern without "%d" is the name itself.
std::string numberedName(const std::string& pattern, int n);
// The same with a second "%d" replaced by m.
std::string numberedName(const std::string& pattern, int n, int m);
