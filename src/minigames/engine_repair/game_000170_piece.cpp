/*
 * Puts a fixed piece's starting colour back in LateUpdate, after Update has run.
 */
#include "minigames/engine_repair/game_000170_piece.h"

namespace rubo {

void Game_000170_Piece::Start() {
    if (myMesh) initCol = myMesh->color;
}

void Game_000170_Piece::LateUpdate() {
    if (isFixed && myMesh) myMesh->color = initCol;
}

}  // namespace rubo
