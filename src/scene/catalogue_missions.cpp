/*
 * Builds the mission and tutorial texts that contain numbers, in English and Russian, by
 * formatting game constants and rows of the mission table into fixed sentences. One function makes
 * the whole list, and the other two read it: one looks up a single English text by key, the other
 * writes the list out as tab-separated lines. Nothing is cached, so each call formats the list
 * again from the current constants. Lines already written out keep their old numbers until they
 * are generated again.
 */
#include "scene/catalogue_missions.hpp"

#include "minigames/G4Logic.hpp"
#include "minigames/G7Logic.hpp"
#include "minigames/GLogic8.hpp"
#include "missions/ClockMission.hpp"
#include "missions/Game9.hpp"
#include "missions/MissionTexts.hpp"
#include "missions/VzlomOn.hpp"
#include "progress/tuning.hpp"

namespace vzlom::catalogue {

// Each number is turned into a string once and used in both languages, so the English and Russian
// of an entry can't disagree on a value. Counts typed inside the sentences, such as the five
// hidden targets, the eight missions or the 3 coins to earn, are plain text and have to be edited
// by hand when the game changes.
std::vector<ValueText> mission_value_texts() {
    const std::string energy = std::to_string(tuning::energy_units(VzlomOn::energy_needed));
    // The final mission's energy comes from its own table row, not from VzlomOn::energy_needed,
    // but goes through the same energy_units() conversion, so both figures reach the player in the
    // same unit.
    const std::string final_energy = std::to_string(tuning::energy_units(mission_table::mission(9).energy));
    const std::string reward = std::to_string(Game9::reward);
    const std::string win = std::to_string(GLogic8::win_points);
    // The duel text says in fixed words that a draw pays more than a win. Only the two numbers
    // follow the constants, so the sentence needs rewording if win_points ever reaches
    // draw_points.
    const std::string draw = std::to_string(GLogic8::draw_points);
    const std::string pair = std::to_string(G4Logic::pair_points);
    // The pairs text takes its seconds from ClockMission, while the targets, catcher, grid and
    // cards texts take theirs from the play_seconds of their table rows.
    const std::string clock = std::to_string(ClockMission::count_seconds);
    const std::string lines = std::to_string(tuning::clicks_per_coin);
    using mission_texts::russian_plural;
    const mission_table::Mission& typing = mission_table::mission(1);
    // The band's high end still counts as excellent, so the text names the second after it: a high
    // of 19 would read "Under 20 s". This and the next line pick bands by position, so reordering
    // the typing row's bands would change the text's meaning with no compile error.
    const std::string excellent_under = std::to_string(typing.bands[2].high + 1);
    const std::string fined_from = std::to_string(typing.bands[0].low);
    const std::string targets = std::to_string(mission_table::mission(2).play_seconds);
    const std::string catcher = std::to_string(mission_table::mission(3).play_seconds);
    const std::string cards = std::to_string(G7Logic::card_count);
    const std::string answer = std::to_string(mission_table::mission(7).play_seconds);
    // The forms go in the order one, few, many, as in 1 секунда, 2 секунды, 5 секунд. Each begins
    // with a space, so the result is appended straight after the digits.
    const auto seconds_ru = [](std::int64_t n) { return russian_plural(n, " секунда", " секунды", " секунд"); };
    // Shared opening of the touch and keys variants of tutorial.3. It ends without a space because
    // the typing advice added after it starts with one.
    const std::string mission_list = "This is the mission list. A mission costs coins and " + energy +
                                     " energy and pays coins, your PC's power on top, and reputation. Start with the "
                                     "first one: code typing.";
    const std::string mission_list_ru = "Это список заданий. Задание стоит монет и " + energy +
                                        " энергии, а платит монетами, бонусом за мощность ПК и репутацией. Начните с "
                                        "первого: набора кода.";
    const std::string typing_bands = "Under " + excellent_under + " s is excellent, " + fined_from + " s or more brings a fine.";
    const std::string typing_bands_ru = "Меньше " + excellent_under + " с — отлично, " + fined_from + " с и больше — штраф.";
    // Neighbouring literals join before any + is applied, so every + needs a std::string on one
    // side; two bare literals with a + between them don't compile. Where a Russian noun follows a
    // number, it comes from russian_plural. In tutorial.1 the verb is part of the forms too, since
    // it has to agree with the count.
    return {
        {"tutorial.3.touch", mission_list + " Type fast by drumming on its button with several fingers.",
         mission_list_ru + " Печатайте быстро: стучите по кнопке несколькими пальцами."},
        {"tutorial.3.keys", mission_list + " Type fast with both hands on the letter keys.",
         mission_list_ru + " Печатайте быстро обеими руками на клавишах с буквами."},
        {"missions.typing.howto.touch",
         "Tap TYPE as fast as you can to fill the bar before it drains: drum on it with several fingers. " + typing_bands,
         "Жмите «ПЕЧАТЬ» как можно быстрее, чтобы заполнить полосу, пока она не опустела: стучите по кнопке "
         "несколькими пальцами. " + typing_bands_ru},
        {"missions.typing.howto.keys",
         "Tap TYPE or press letter keys as fast as you can to fill the bar before it drains: type with both hands. " +
             typing_bands,
         "Жмите «ПЕЧАТЬ» или клавиши с буквами как можно быстрее, чтобы заполнить полосу, пока она не опустела: "
         "печатайте обеими руками. " + typing_bands_ru},
        {"missions.targets.howto",
         "Tap the loot as it pops up: packets, keys and folders score, shields, honeypots and badges cost points. " +
             targets + " seconds.",
         "Жмите на добычу, когда она появляется: пакеты, ключи и папки приносят очки, щиты, ловушки и значки отнимают "
         "их. " + targets + seconds_ru(mission_table::mission(2).play_seconds) + "."},
        {"missions.catcher.howto",
         "Run left and right to catch the good packets and dodge viruses, firewalls and trojans. " + catcher + " seconds.",
         "Бегайте влево и вправо, ловите полезные пакеты и уворачивайтесь от вирусов, файрволов и троянов. " + catcher +
             seconds_ru(mission_table::mission(3).play_seconds) + "."},
        {"missions.grid.howto",
         "Find the five hidden targets in the grid. A miss may tell how far a target is along its row or column. " +
             std::to_string(mission_table::mission(5).play_seconds) + " seconds.",
         "Найдите пять скрытых целей на сетке. Промах может подсказать, как далеко цель в строке или столбце. " +
             std::to_string(mission_table::mission(5).play_seconds) + seconds_ru(mission_table::mission(5).play_seconds) +
             "."},
        {"missions.cards.howto",
         "Remember the numbers on the cards, then take the cards in order from 1 to " + cards + " within " + answer +
             " seconds.",
         "Запомните числа на картах, затем выберите карты по порядку от 1 до " + cards + " за " + answer +
             seconds_ru(mission_table::mission(7).play_seconds) + "."},
        {"tutorial.1",
         "Tap the terminal to write code. Every tap costs a little energy, and " + lines +
             " lines of code bring a coin. Earn 3 coins.",
         "Нажимайте на терминал, чтобы писать код. Каждое нажатие тратит немного энергии, а " + lines +
             russian_plural(tuning::clicks_per_coin, " строка кода приносит", " строки кода приносят", " строк кода приносят") +
             " монету. Заработайте 3 монеты."},
        {"missions.pairs.howto",
         "Open two covers at a time and find the pairs. Every pair is worth " + pair + " points. " + clock + " seconds.",
         "Открывайте по две карты и находите пары. Каждая пара — " + pair +
             russian_plural(G4Logic::pair_points, " очко", " очка", " очков") + ". " + clock +
             seconds_ru(ClockMission::count_seconds) + "."},
        {"missions.hint", "Each mission costs its price and " + energy + " energy at the start.",
         "Каждое задание при старте стоит своей цены и " + energy + " энергии."},
        {"missions.duel.howto",
         "Get three in a row before the computer, which marks a random free cell. A draw pays more than a win: " +
             draw + " points against " + win + ". In the final mission only a win passes.",
         "Поставьте три в ряд раньше компьютера; он ставит знак на случайную свободную клетку. Ничья платит больше "
         "победы: " + draw + " очков против " + win + ". В финальном задании проходит только победа."},
        {"missions.final.howto",
         "All eight missions in a row, each a stage with its own price. Pass every stage to win " + reward +
             " voxtercoins. Needs " + final_energy + " energy.",
         "Все восемь заданий подряд, каждое — этап со своей ценой. Пройдите все этапы и получите " + reward +
             " вокстеркоинов. Нужно " + final_energy + " энергии."},
        {"missions.final.reward", "+" + reward + " voxtercoins", "+" + reward + " вокстеркоинов"},
    };
}

// Searches the freshly built list from the start for an exact match, so a key with variants needs
// its full name: "tutorial.3" alone comes back unchanged, "tutorial.3.keys" finds its text. The
// result is a copy because the list is gone once the function returns.
std::string mission_value_english(const std::string& key) {
    for (const ValueText& t : mission_value_texts()) {
        if (t.key == key) return t.english;
    }
    return key;
}

std::string mission_values_fragment() {
    std::string out = "# Generated from src/scene/catalogue_missions.cpp: the texts of the missions and the tutorial that spell game values.\n";
    // Tabs separate the three columns and a newline ends the entry. Nothing is escaped, so a key
    // or text must contain neither character.
    for (const ValueText& t : mission_value_texts()) out += t.key + "\t" + t.english + "\t" + t.russian + "\n";
    return out;
}

}  // namespace vzlom::catalogue
