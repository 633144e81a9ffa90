/*
 * Builds full-size invisible groups: the default constructor makes a group fill its parent, and
 * create() applies the size it is given.
 */
#include "client/ui/Group.h"

namespace ui {

Group::Group()
{
    setSize(Layout2d("100%"));
}

Group::Ptr Group::create(const Layout2d& size)
{
    auto group = std::make_shared<Group>();
    group->setSize(size);
    return group;
}

} // namespace ui
