// Layout constraints: item1.attribute1 relation multiplier * item2.attribute2 + constant, at a priority.
// Active constraints are kept by the nearest common ancestor of their views; the window lays its views
// out from all of them. Vertical attributes count downwards from the top, whichever way a view's y runs.
#pragma once

#include "ui/kit/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

enum class LayoutAttribute { NotAnAttribute, Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };
enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };
enum class LayoutOrientation { Horizontal, Vertical };

using LayoutPriority = double;
inline constexpr LayoutPriority LayoutPriorityRequired = 1000;
inline constexpr LayoutPriority LayoutPriorityDefaultHigh = 750;
inline constexpr LayoutPriority LayoutPriorityDefaultLow = 250;

// Options of a visual format: every two neighbouring views of the format aligned by one attribute
// (across the format's direction).
enum LayoutFormatOptions : unsigned {
    LayoutFormatAlignAllLeft = 1u << 1,
    LayoutFormatAlignAllRight = 1u << 2,
    LayoutFormatAlignAllTop = 1u << 3,
    LayoutFormatAlignAllBottom = 1u << 4,
    LayoutFormatAlignAllLeading = 1u << 5,
    LayoutFormatAlignAllTrailing = 1u << 6,
    LayoutFormatAlignAllCenterX = 1u << 9,
    LayoutFormatAlignAllCenterY = 1u << 10,
};

class LayoutConstraint : public Object {
public:
    LayoutConstraint(const std::shared_ptr<View>& first, LayoutAttribute firstAttribute, LayoutRelation relation,
                     const std::shared_ptr<View>& second, LayoutAttribute secondAttribute, double multiplier, double constant);

    static std::shared_ptr<LayoutConstraint> constraintWithItem(const std::shared_ptr<View>& first, LayoutAttribute firstAttribute,
                                                                LayoutRelation relation, const std::shared_ptr<View>& second,
                                                                LayoutAttribute secondAttribute, double multiplier = 1,
                                                                double constant = 0);

    // The constraints a visual-format string describes, not yet active. A malformed string, or one that
    // names a view or metric missing from the tables, is refused: an error giving the position is
    // reported and nothing is returned.
    static std::vector<std::shared_ptr<LayoutConstraint>> constraintsWithVisualFormat(
        const std::string& format, unsigned options, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views);

    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    std::shared_ptr<View> firstItem() const { return first_.lock(); }
    std::shared_ptr<View> secondItem() const { return second_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    LayoutRelation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }

    // Changing the constant or the priority of an active constraint lays its window out again.
    double constant() const { return constant_; }
    void setConstant(double constant);
    LayoutPriority priority() const { return priority_; }
    void setPriority(LayoutPriority priority);

    // Activating installs the constraint on the nearest common ancestor of its views (refused with an
    // error when they have none); deactivating removes it from there.
    bool isActive() const { return !installedOn_.expired(); }
    void setActive(bool active);

    // The view that holds it while active.
    std::shared_ptr<View> installedOn() const { return installedOn_.lock(); }

private:
    friend class View;
    void changed();

    std::weak_ptr<View> first_, second_;
    LayoutAttribute firstAttribute_, secondAttribute_;
    LayoutRelation relation_;
    double multiplier_, constant_;
    LayoutPriority priority_ = LayoutPriorityRequired;
    std::weak_ptr<View> installedOn_;
};

}  // namespace kit
