#pragma once
// The font sizes by language of the menus' texts: three tables, one per kind of text, each
// on the UI text it sizes (see language_font_size).
#include "localisation/language_font_size.h"

namespace hh {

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
