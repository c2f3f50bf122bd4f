// View controllers and the registry of layout builders: code that makes an interface's views by name,
// fills the owner's outlets, wires targets, actions and bindings, and returns the top-level objects.
#pragma once

#include "ui/kit/Responder.h"
#include "ui/kit/Observable.h"
#include "ui/kit/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class View;

class Layouts {
public:
    using TopLevelObjects = std::vector<std::shared_ptr<Object>>;
    using Builder = std::function<TopLevelObjects(const std::shared_ptr<Object>& owner)>;

    // Builders live in <area>/layouts/<Name>.cpp and register themselves under the interface's name.
    static void registerBuilder(const std::string& name, Builder builder);
    static bool isRegistered(const std::string& name);
    // Runs the builder for the owner. An unknown name is a missing interface file: an error is reported
    // and nothing is made.
    static std::optional<TopLevelObjects> load(const std::string& name, const std::shared_ptr<Object>& owner);
};

class ViewController : public Responder {
public:
    ViewController() = default;
    explicit ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

    const std::string& layoutName() const { return layoutName_; }
    // Loads the view the first time it is asked for, then runs viewDidLoad.
    std::shared_ptr<View> view();
    void setView(const std::shared_ptr<View>& view);
    bool isViewLoaded() const { return view_ != nullptr; }
    // Runs the layout builder of the controller's name, which sets the view; override to make it in code.
    virtual void loadView();
    virtual void viewDidLoad() {}

    const Value& representedObject() const { return representedObject_(); }
    void setRepresentedObject(Value v) { representedObject_.set(std::move(v)); }

protected:
    void setUp() override;

private:
    std::string layoutName_;
    std::shared_ptr<View> view_;
    bool loading_ = false;
    Observable<Value> representedObject_;
};

}  // namespace kit
