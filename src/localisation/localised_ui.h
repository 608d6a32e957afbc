#pragma once
// The localised elements of the menus: the language menu's buttons, texts and images that
// follow the chosen language every frame (so a choice in the language menu shows at once),
// and the font sizes that differ by language. Each reads "language" itself; nothing is
// notified of a change.
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "localisation/language.h"

namespace hh {

// On the language menu: its buttons store their language index.
class change_language : public Behaviour {
public:
    void changelanguage(int lang);

    HH_COMPONENT(change_language)
    static void describe(TypeBuilder<change_language>& t);
};

// A UI text that shows the scene's variant of the chosen language.
class button_language : public Behaviour {
    HH_COMPONENT(button_language)
public:
    HH_FIELD(std::string, englishtext, {});
    HH_FIELD(std::string, portugesetext, {});
    HH_FIELD(std::string, spanishtext, {});
    HH_FIELD(std::string, germantext, {});
    HH_FIELD(std::string, indonesiantext, {});
    HH_FIELD(std::string, russiantext, {});
    HH_FIELD(std::string, koreantext, {});
    HH_FIELD(std::string, japanesetext, {});

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    int language = 0;
    std::string strtext;  // the variant chosen last; empty until one is chosen
};

// The label of the language-change control, from a fixed table.
class change_button_language : public Behaviour {
public:
    // The label per language index.
    static const std::array<const char*, language_count> labels;

    void on_frame() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(change_button_language)
    static void describe(TypeBuilder<change_button_language>& t);

private:
    int language = 0;
    std::string strtext;
};

// A UI image that shows the scene's sprite of the chosen language.
class title_language : public Behaviour {
    HH_COMPONENT(title_language)
public:
    HH_FIELD(SpriteRef, englishimage, {});
    HH_FIELD(SpriteRef, portugeseimage, {});
    HH_FIELD(SpriteRef, spanishimage, {});
    HH_FIELD(SpriteRef, germanimage, {});
    HH_FIELD(SpriteRef, indonesianimage, {});
    HH_FIELD(SpriteRef, russianimage, {});
    HH_FIELD(SpriteRef, koreanimage, {});
    HH_FIELD(SpriteRef, japaneseimage, {});

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    int language = 0;
    SpriteRef strimage;  // the sprite chosen last; none until one is chosen
};

// The font size of the UI text on the same object, by language. Korean and Japanese, and
// any index outside the eight, keep the size the scene gives.
class language_font_size : public Behaviour {
public:
    using Sizes = std::array<int, language_count>;  // 0: keep the scene's size
    void on_frame() override;

protected:
    virtual const Sizes& sizes() const = 0;
    int language = 0;
};

class diff_font : public language_font_size {
public:
    static const Sizes font_sizes;
    HH_COMPONENT(diff_font)
    static void describe(TypeBuilder<diff_font>&) {}

protected:
    const Sizes& sizes() const override { return font_sizes; }
};

class diff_font1 : public language_font_size {
public:
    static const Sizes font_sizes;
    HH_COMPONENT(diff_font1)
    static void describe(TypeBuilder<diff_font1>&) {}

protected:
    const Sizes& sizes() const override { return font_sizes; }
};

class diff_font2 : public language_font_size {
public:
    static const Sizes font_sizes;
    HH_COMPONENT(diff_font2)
    static void describe(TypeBuilder<diff_font2>&) {}

protected:
    const Sizes& sizes() const override { return font_sizes; }
};

}  // namespace hh
