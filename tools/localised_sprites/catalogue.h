#pragma once
// The localised menu sprites: one row per file. Plain data, shared by the generator and the
// tests that check its output, so both read the same names, words and fonts.
#include <array>
#include <string_view>

namespace localised_sprites {

// Which font face draws a row. SDL2_ttf has no fallback, so the face must cover every
// character of the word: the display font for Latin and Cyrillic, a CJK face otherwise.
enum class Face { display, japanese, korean };

// The index of a face inside the Noto Sans CJK collection (the display font is a single face).
constexpr int collection_index(Face f) { return f == Face::korean ? 1 : 0; }

enum class Kind { title, badge };

struct Sprite {
    std::string_view name;  // file name under Sprites/GUI/, without ".png"
    std::string_view text;  // UTF-8, upper case where the script has case
    Face face;
    Kind kind;
};

constexpr int title_width = 900, title_height = 160;
constexpr int badge_size = 256;

inline constexpr std::array<Sprite, 40> catalogue{{
    {"switch", "SWITCH", Face::display, Kind::badge},
    {"switch_portugese", "TROCAR", Face::display, Kind::badge},
    {"switch_SPANISH", "CAMBIAR", Face::display, Kind::badge},
    {"switch_GERMAN", "WECHSELN", Face::display, Kind::badge},
    {"switch_INDONESIA", "GANTI", Face::display, Kind::badge},
    {"switch_RUSSIAN", "СМЕНИТЬ", Face::display, Kind::badge},
    {"switch_KOREAN", "교체", Face::korean, Kind::badge},
    {"switch_JAPANESE", "切り替え", Face::japanese, Kind::badge},

    {"englishpaused", "PAUSED", Face::display, Kind::title},
    {"portugesepaused", "PAUSADO", Face::display, Kind::title},
    {"spanishpaused", "PAUSA", Face::display, Kind::title},
    {"germanpaused", "PAUSIERT", Face::display, Kind::title},
    {"indonesianpaused", "JEDA", Face::display, Kind::title},
    {"russianpaused", "ПАУЗА", Face::display, Kind::title},
    {"koreanpaused", "일시정지", Face::korean, Kind::title},
    {"japanesepaused", "ポーズ", Face::japanese, Kind::title},

    {"englishgameover", "GAME OVER", Face::display, Kind::title},
    {"portugesegameover", "FIM DE JOGO", Face::display, Kind::title},
    {"spanishgameover", "FIN DEL JUEGO", Face::display, Kind::title},
    {"germangameover", "SPIEL VORBEI", Face::display, Kind::title},
    {"indonesiangameover", "PERMAINAN BERAKHIR", Face::display, Kind::title},
    {"russiangameover", "ИГРА ОКОНЧЕНА", Face::display, Kind::title},
    {"koreangameover", "게임 오버", Face::korean, Kind::title},
    {"japanesegameover", "ゲームオーバー", Face::japanese, Kind::title},

    {"englishmissioncomplete", "MISSION COMPLETE", Face::display, Kind::title},
    {"portugesemissioncomplete", "MISSÃO CONCLUÍDA", Face::display, Kind::title},
    {"spanishmissioncomplete", "MISIÓN CUMPLIDA", Face::display, Kind::title},
    {"germanmissioncomplete", "MISSION ERFÜLLT", Face::display, Kind::title},
    {"indonesianmissioncomplete", "MISI SELESAI", Face::display, Kind::title},
    {"russianmissioncomplete", "МИССИЯ ВЫПОЛНЕНА", Face::display, Kind::title},
    {"koreanmissioncomplete", "미션 완료", Face::korean, Kind::title},
    {"japanesemissioncomplete", "ミッション完了", Face::japanese, Kind::title},

    // The title screen's tagline under the game's name.
    {"englishtagline", "DRIVE · LIFT · HAUL", Face::display, Kind::title},
    {"portugesetagline", "DIRIJA · ERGA · LEVE", Face::display, Kind::title},
    {"spanishtagline", "CONDUCE · ALZA · LLEVA", Face::display, Kind::title},
    {"germantagline", "FAHREN · HEBEN · ZIEHEN", Face::display, Kind::title},
    {"indonesiantagline", "KEMUDI · ANGKAT · ANGKUT", Face::display, Kind::title},
    {"russiantagline", "ВОДИ · ПОДНИМАЙ · ВЕЗИ", Face::display, Kind::title},
    {"koreantagline", "운전 · 인양 · 운반", Face::korean, Kind::title},
    {"japanesetagline", "運転・吊り上げ・運搬", Face::japanese, Kind::title},
}};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes yield U+FFFD.
constexpr char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && extra == 0) return U'\uFFFD';
    char32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) return U'\uFFFD';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

}  // namespace localised_sprites
