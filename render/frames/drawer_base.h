#pragma once
// What every drawer class of the rendering library shares: the build it belongs
// to and its own error object, and the error convention of its methods (log
// under "<library>.<class>.<method>()", raise again).
#include <string_view>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "render/core/guarded.h"
#include "render/frames/render_build.h"

namespace KestBSKObject2 {

class DrawerBase : public plat::ComObject {
public:
    explicit DrawerBase(const RenderBuild& build, std::string_view cls)
        : build_(&build), class_(cls), error_(KestError::Version::one, build.steps) {}
    const RenderBuild& build() const { return *build_; }

protected:
    template <class Body>
    auto guarded(std::string_view routine, Body&& body) -> decltype(body()) {
        LibraryScope scope(build_->library);
        return run_guarded(error_, build_->source(class_, routine), std::forward<Body>(body));
    }
    // As guarded, with `detail` appended to the description that is logged and raised.
    template <class Body>
    auto guarded(std::string_view routine, std::string_view detail, Body&& body) -> decltype(body()) {
        LibraryScope scope(build_->library);
        return run_guarded(error_, build_->source(class_, routine), std::forward<Body>(body), detail);
    }

private:
    const RenderBuild* build_;
    std::string_view class_;
    KestError::clsError error_;
};

}  // namespace KestBSKObject2
