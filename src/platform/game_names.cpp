#include "platform/game_names.h"

namespace sb {

namespace {
// Set from the game's static initialisers, so built on first use.
GameNames& stored() {
    static GameNames names;
    return names;
}
}  // namespace

void setGameNames(GameNames names) { stored() = std::move(names); }
const GameNames& gameNames() { return stored(); }

}  // namespace sb
