#include "ui/kit/ViewController.h"

#include "ui/kit/View.h"

#include <map>

namespace kit {
namespace {

std::map<std::string, Layouts::Builder>& builders() {
    static std::map<std::string, Layouts::Builder> all;
    return all;
}

}  // namespace

void Layouts::registerBuilder(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }

bool Layouts::isRegistered(const std::string& name) { return builders().count(name) != 0; }

std::optional<Layouts::TopLevelObjects> Layouts::load(const std::string& name, const std::shared_ptr<Object>& owner) {
    auto it = builders().find(name);
    if (it == builders().end()) {
        reportError("no interface named \"" + name + "\"");
        return std::nullopt;
    }
    return it->second(owner);
}

void ViewController::setUp() {
    Responder::setUp();
    exposeKey("representedObject", representedObject_);
}

std::shared_ptr<View> ViewController::view() {
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        loading_ = false;
        if (view_) viewDidLoad();
    }
    return view_;
}

void ViewController::setView(const std::shared_ptr<View>& view) {
    view_ = view;
    if (view_) view_->setNextResponder(self<Responder>());
}

void ViewController::loadView() { Layouts::load(layoutName_, self<Object>()); }

}  // namespace kit
