#pragma once

#include "client/ui/Container.h"

namespace ui {

// An invisible container for placing, showing and hiding widgets together. It clips its children to its
// rectangle but takes no click itself: the mouse reaches what lies below wherever no child is.
class Group : public Container {
public:
    using Ptr = std::shared_ptr<Group>;

    Group();
    static Ptr create(const Layout2d& size = Layout2d("100%"));

protected:
    bool catchesMouse() const override { return false; }
};

} // namespace ui
