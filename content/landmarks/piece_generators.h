#pragma once
// Generators for the regular parts of landmarks, which are clearer as a rule than as a list:
// - "courses": stacked slabs from a base size to a top size (stepped pyramids, plinths, shafts);
// - "lattice": four columns rising from the corners of a square toward its centre, optionally curved,
//   with horizontal braces between them at every segment;
// - "arcade": piers with arched blocks between them, on a ring or a line, optionally with a cornice;
// - "ring": copies of nested entries around a circle, turned to face outward if asked;
// - "group": nested entries moved and turned together (a leaning tower).
// content/README.md lists the fields of each.

#include <string>

#include <nlohmann/json.hpp>

#include "content/landmarks/piece_reader.h"

namespace content::landmarks {

// Expands one generator entry; false for a generator name that does not exist.
bool Generate(PieceReader& reader, const std::string& generator, const nlohmann::json& entry,
              const PieceReader::Frame& frame);

}  // namespace content::landmarks
