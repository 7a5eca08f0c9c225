#pragma once
// The puzzle's score keeper and referee: starts a game on the board, keeps the score that
// merges add, and on a win or a loss stops the game and hands the score to the mission.
#include <cstdint>

#include "platform/components.hpp"

namespace vzlom {

class Game6;

class GameController : public Component {
public:
    // The score keeper in use: the first one created; later ones never replace it.
    static GameController* Instance;
    // The running score of the current game (the puzzle's, not one object's).
    static std::int32_t Points() { return points_; }
    // A game runs and swipes are accepted.
    static bool GameStarted() { return game_started_; }

    Game6* gg = nullptr;            // receives the final score
    Text* gameResult = nullptr;     // "You Win!" / "You Lose!"
    Text* pointsText = nullptr;     // the score

    // A new game: score 0, empty result, fresh board.
    void StartGame();
    // A merge's new number.
    void AddPoints(std::int32_t points);
    // The board reached 2048 / has no move left. Each ends a running game once; a call when
    // no game runs does nothing, so the mission never ends twice.
    void Win();
    void Lose();

    void on_create() override;
    void on_destroy() override;

private:
    void SetPoints(std::int32_t points);
    void finish(const char* result);

    static std::int32_t points_;
    static bool game_started_;
};

}  // namespace vzlom
