// A window's constraint layout: it keeps one solver across passes and, on each pass, brings it up to date
// with the constraints of the window's views (added, removed, constants changed) before setting the
// frames of the views the constraints place.
#pragma once

#include "ui/kit/LayoutSolver.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kit {

class LayoutConstraint;
class View;
class Window;

class LayoutEngine {
public:
    // One pass over the window's views.
    void layout(Window& window);
    // Whether a frame change of this view, made outside the pass, calls for another pass.
    bool followsFrameOf(const View& view) const;

private:
    // A constraint the engine makes: its expression without the constant, and the constant.
    struct Generated {
        std::optional<layout::Solver::ConstraintId> id;
        layout::Expression expression;
        layout::Relation relation = layout::Relation::Equal;
        double strength = layout::Required;
    };
    struct ViewRecord {
        std::weak_ptr<View> view;
        int left = 0, top = 0, width = 0, height = 0;
        std::map<int, Generated> generated;
        bool seen = false;
    };
    struct ConstraintRecord {
        std::weak_ptr<LayoutConstraint> constraint;
        Generated entry;
        bool reported = false;  // a conflict is reported once
        bool seen = false;
    };

    ViewRecord& record(const std::shared_ptr<View>& view);
    layout::Expression attribute(const View& view, int attribute);
    void sync(Generated& have, Generated want, const std::function<void()>& onConflict);
    void drop(Generated& g);
    void apply(const std::vector<std::shared_ptr<View>>& views, const std::shared_ptr<View>& root);

    layout::Solver solver_;
    std::unordered_map<const View*, ViewRecord> views_;
    std::unordered_map<const LayoutConstraint*, ConstraintRecord> constraints_;
    bool applying_ = false;
};

}  // namespace kit
