// The backend's owning handles: each release happens exactly once, when the
// handle or the object that owns the data goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gtk/handles.h"

namespace {

using shell::gtk::ObjectPtr;

// Sets the referenced flag when destroyed, showing when owned data is freed. The flag must outlive
// the Flag.
struct Flag {
  explicit Flag(bool &gone) : gone_(gone) {}
  ~Flag() { gone_ = true; }
  bool &gone_;
};

bool finalized = false;
// Weak-reference callback: it runs only when the object is finalized, so `finalized` turns true
// only once the last reference is gone.
void on_finalized(gpointer, GObject *) { finalized = true; }

TEST(Handles, ObjectPtrDropsItsOneReference) {
  finalized = false;
  {
    // ObjectPtr takes over the reference returned by g_object_new and drops it at the end of the
    // scope.
    const ObjectPtr<GObject> object{G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr))};
    g_object_weak_ref(object.get(), on_finalized, nullptr);
    EXPECT_FALSE(finalized);
  }
  EXPECT_TRUE(finalized);
}

TEST(Handles, ConnectionOwnsItsDataUntilTheObjectGoes) {
  bool gone = false;
  ObjectPtr<GObject> object{G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr))};
  // The unary + turns the captureless lambda into a plain function pointer for G_CALLBACK.
  shell::gtk::connect_owning(object.get(), "notify", G_CALLBACK(+[](GObject *, GParamSpec *) {}),
                             std::make_unique<Flag>(gone));
  EXPECT_FALSE(gone);
  // Dropping the only reference finalizes the object, which must free the Flag then and not
  // before.
  object.reset();
  EXPECT_TRUE(gone);
}

TEST(Handles, BytesTakingReadsTheTextInPlace) {
  // 100000 characters keep the text on the heap, so moving the string keeps its buffer address. An
  // unchanged pointer shows no copy was made.
  std::string text(100000, 'x');
  const char *data = text.data();
  const auto bytes = shell::gtk::bytes_taking(std::move(text));
  gsize size = 0;
  EXPECT_EQ(g_bytes_get_data(bytes.get(), &size), data);
  EXPECT_EQ(size, 100000u);
}

} // namespace
