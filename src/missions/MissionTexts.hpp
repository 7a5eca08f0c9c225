#pragma once
// The built-in texts of the missions, in both languages. Every mission text follows the
// record's language number: English when it is not 0, Russian when it is 0.
#include <cstdint>
#include <string>

#include "progress/Save.hpp"

namespace vzlom::mission_texts {

struct Phrase {
    const char* english;
    const char* russian;
};

inline std::string pick(std::int32_t number, const Phrase& p) { return texts_in_english(number) ? p.english : p.russian; }

// The Russian plural of a count, by its last two digits: 1, 21 `one` ("очко"); 2-4, 22-24
// `few` ("очка"); 11-14 and the rest `many` ("очков"). A negative count reads like its magnitude.
const char* russian_plural(std::int64_t n, const char* one, const char* few, const char* many);

// The in-mission labels with a unit. English runs keep the exact built-in forms ("12 sec",
// "21 Point", "7 Points", "Points: 30"); Russian runs read them in Russian, with the
// numeral's own plural ("1 очко", "3 очка", "12 очков").
std::string seconds_label(std::int32_t number, std::int32_t seconds);
std::string points_label(std::int32_t number, std::int32_t score);
std::string points_prefix_label(std::int32_t number, std::int32_t score);
// A label already showing one of those forms, in either language, rewritten for the
// language `number` picks; any other text comes back unchanged. A language switch in the
// middle of an attempt runs it over the mission screens.
std::string relabel(const std::string& shown, std::int32_t number);

// Launch refusals, in the order the launcher tests them.
inline constexpr Phrase short_of_coins{"It looks like you're short of coins.", "Похоже, вам не хватает монет."};
inline constexpr Phrase short_of_power{"It looks like your PC's power is not enough",
                                       "Похоже, вам не хватает мощности ПК."};
inline constexpr Phrase short_of_energy{
    "Your energy is not enough to go on a mission. Usually 100 energy is required",
    "Вашей энергии недостаточно для выхода на задание. Обычно требуется 100 энергии"};

// Verdicts, shared by the typing mission and the seven timed missions.
inline constexpr Phrase verdict_excellent{" - Excellent result! Great job!",
                                          " - Отличный результат! Прекрасная работа!"};
inline constexpr Phrase verdict_not_bad{" - The result is not bad, but it can be better",
                                        " - Результат неплохой, но можно лучше"};
inline constexpr Phrase verdict_very_bad{" - Very bad, the community is dissatisfied",
                                         " - Очень плохо, сообщество недовольно"};

// End lines of the seven timed missions (capital "Total").
inline constexpr Phrase coins_line{"Total voxtercoins(+ power bonus): ", "Итого вокстеркоинов(+ бонус мощности): "};
inline constexpr Phrase reputation_line{"Total reputation: ", "Итого репутации: "};
inline constexpr Phrase points_line{"Total points: ", "Итого очков: "};

// End lines of the typing mission (lower-case "total" in English).
inline constexpr Phrase typing_coins_line{"total voxtercoins(+ power bonus): ",
                                          "Итого вокстеркоинов(+ бонус мощности): "};
inline constexpr Phrase typing_reputation_line{"total reputation: ", "Итого репутации: "};
inline constexpr Phrase timeout_verdict{" - How much time has passed, and you haven't written the code...",
                                        " - Сколько времени прошло, а вы не написали код..."};
inline constexpr Phrase timeout_coins{"total voxtercoins: 0 coins", "Итого вокстеркоинов: 0 коинов"};
inline constexpr Phrase timeout_reputation{"total reputation: 0, didn't deserve it", "Итого репутации: 0, не заслужили"};

// The final mission.
inline constexpr Phrase did_not_cope{
    "You did not cope with this stage, now you will have to wait for some time",
    "Вы не справились с этим этапом, теперь вам придется какое-то время отсидеться"};
inline constexpr Phrase stage_completed{"You have completed this stage. Wait for the next one",
                                        "Вы завершили этот этап. Ждите следующий"};
inline constexpr Phrase final_energy{
    "The last task requires a lot of effort, so fill up all the energy.",
    "Последнее задание требует больших усилий, поэтому восполните всю энергию."};

}  // namespace vzlom::mission_texts
