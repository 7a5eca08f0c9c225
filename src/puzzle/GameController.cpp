#include "puzzle/GameController.hpp"

#include <string>

#include "missions/Game6.hpp"
#include "platform/saturate.hpp"
#include "platform/services.hpp"
#include "platform/wired.hpp"
#include "puzzle/Field.hpp"

namespace vzlom {

GameController* GameController::Instance = nullptr;
std::int32_t GameController::points_ = 0;
bool GameController::game_started_ = false;

void GameController::on_create() {
    if (!Instance) Instance = this;
}

void GameController::on_destroy() {
    if (Instance != this) return;
    Instance = nullptr;
    // The score and the running flag belong to the puzzle that goes away with its scene.
    points_ = 0;
    game_started_ = false;
}

void GameController::StartGame() {
    wired(gameResult, "GameController::gameResult").set_text("");
    SetPoints(0);
    game_started_ = true;
    if (Field::Instance) {
        Field::Instance->GenerateField();
    } else {
        services().log.warning("GameController: there is no puzzle board to start");
    }
}

void GameController::AddPoints(std::int32_t points) {
    // A 2048 game never comes near the limit; the sum still saturates rather than wrap.
    SetPoints(sat_add(points_, points));
}

void GameController::SetPoints(std::int32_t points) {
    points_ = points;
    wired(pointsText, "GameController::pointsText").set_text(std::to_string(points_));
}

void GameController::finish(const char* result) {
    if (!game_started_) return;
    game_started_ = false;
    wired(gameResult, "GameController::gameResult").set_text(result);
    Game6& mission = wired(gg, "GameController::gg");
    mission.PointCounter = points_;
    mission.schetchik();
}

void GameController::Win() { finish("You Win!"); }
void GameController::Lose() { finish("You Lose!"); }

}  // namespace vzlom
