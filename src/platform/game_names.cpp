#include "platform/game_names.h"

#include <stdexcept>

namespace sb {

namespace {
// Set from the game's static initialisers, so built on first use.
GameNames& stored() {
    static GameNames names;
    return names;
}
}  // namespace

void setGameNames(GameNames names) {
    if (names.layers.size() > 32) throw std::invalid_argument("a game names at most 32 layers");
    stored() = std::move(names);
}
const GameNames& gameNames() { return stored(); }

}  // namespace sb
