#include "scenes/story/game_over.h"

namespace ostravik {

// Placeholder until the scene is built: it finishes at once and draws nothing.
void GameOver::LoadGameOver(Kit&, SharedState&) {}
bool GameOver::UpdateGameOver(Kit&, SharedState&) { return true; }
void GameOver::DrawGameOver(Kit&, const SharedState&) {}
void GameOver::HashState(StateHash&) const {}

}  // namespace ostravik
