// The field header on its own, where Object and Component are only declared (built without
// the tests' precompiled headers, which would complete them): every compiler takes it.
#include <gtest/gtest.h>

#include "engine/core/fields.h"

namespace hh {
namespace {

TEST(FieldsHeader, ObjectReferencesAreForgottenWhereObjectIsIncomplete) {
    alignas(std::max_align_t) unsigned char a[1], b[1];
    Object* gone = reinterpret_cast<Object*>(a);
    Object* kept = reinterpret_cast<Object*>(b);
    DestroyedSet destroyed;
    destroyed.objects.insert(gone);
    std::vector<Object*> list{gone, kept};
    forget_destroyed(gone, destroyed);
    forget_destroyed(kept, destroyed);
    forget_destroyed(list, destroyed);
    EXPECT_EQ(gone, nullptr);
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(list, (std::vector<Object*>{nullptr, kept}));
}

}  // namespace
}  // namespace hh
