// The SQL service and its installation in the SQL-service factory.
#include "engine/sqlexec/CSSQLService.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/accessors/CSPropertyFilter.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/conditions/CSRelatedPropertiesConsultor.h"
#include "engine/accessors/versions/ICSVersionPropertySupport.h"
#include "engine/model/CMHolder.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

CSPropertySet unite(CSPropertySet a, const CSPropertySet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

CSPropertySet intersect(const CSPropertySet& a, const CSPropertySet& b) {
    CSPropertySet result;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

bool has(const CSPropertySet& set, std::int32_t id) { return set.count(id) != 0; }

// The statements of a separate child go after everything of the output's own create list: its drops to the drop
// list, its creations and alterations to the alteration list (tag 0), its comments and notes to theirs.
void mergeSeparate(const CMSQLs& child, CMSQLs& output) {
    auto move = [&output](const CMSQLs::Statements& list, const CMSQLs::Masks& masks, bool drop) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool masked = i < masks.size() && masks[i].has_value();
            if (drop) {
                masked ? output.addDropSQLMasked(list[i], *masks[i], CMSQLs::kUntagged) : output.addDropSQL(list[i]);
            } else {
                masked ? output.addAlterSQLMasked(list[i], *masks[i], CMSQLs::kUntagged)
                       : output.addAlterSQL(list[i]);
            }
        }
    };
    move(child.dropSQLs(), child.dropMasks(), true);
    move(child.createSQLs(), child.createMasks(), false);
    move(child.alterSQLs(), child.alterMasks(), false);
    output.appendComments(child.comments());
    output.appendNotes(child.notes());
    for (const auto& [statement, entry] : child.passwordEntries()) output.addPasswordEntry(statement, entry);
}

// One object with the accessor it is read through (borrowed), or a read-locked scope opened on it (owned).
class Node {
public:
    Node(CMBase* object, ICSPropertyAccessor* accessor) : m_object(object), m_accessor(accessor) {}
    Node(ICSAppFactory* appFactory, CMBase* object) : m_object(object) {
        if (object != nullptr) {
            m_scope = std::make_unique<CSPropertyAccessorScope>(appFactory, object,
                                                                CSPropertyAccessorScope::Lock::Read);
            m_accessor = m_scope->get();
        }
    }
    CMBase* object() const { return m_object; }
    ICSPropertyAccessor* accessor() const { return m_accessor; }
    std::int32_t type() const { return m_object != nullptr ? m_object->getObjectType() : -1; }
    // The members of a list property, in list order.
    std::vector<CMBase*> members(std::int32_t list) const {
        std::vector<CMBase*> result;
        if (m_accessor == nullptr) return result;
        const std::int32_t count = m_accessor->getCount(list);
        for (std::int32_t i = 0; i < count; ++i) {
            if (auto* member = dynamic_cast<CMBase*>(m_accessor->getObject(list, i))) result.push_back(member);
        }
        return result;
    }

private:
    CMBase* m_object;
    ICSPropertyAccessor* m_accessor = nullptr;
    std::unique_ptr<CSPropertyAccessorScope> m_scope;
};

// Owns the statement lists of a nested map.
struct Nested {
    CSNestedResults map;
    std::vector<std::unique_ptr<CMSQLs>> owned;
    CMSQLs& list(std::int32_t id) {
        owned.push_back(std::make_unique<CMSQLs>());
        map[id] = owned.back().get();
        return *owned.back();
    }
};

// A copy of an object given its kind's value preparation, read-locked while it lives.
struct Prepared {
    std::unique_ptr<CMBase> copy;
    std::unique_ptr<Node> node;
};

}  // namespace

// The state of one operation: the first refusal met, and the operations of the orchestration.
class CSSQLService::Work {
public:
    Work(ICSAppFactory* appFactory, CMSQLGenParam* param, const CSSQLServiceCollaborators& helpers)
        : m_app(appFactory), m_param(param), m_helpers(helpers) {}

    std::int32_t refusal() const { return m_refusal; }

    // ---- collaborators, made per use and deleted after it ----
    std::unique_ptr<ICSVersionPropertySupport> support(std::int32_t type) {
        return std::unique_ptr<ICSVersionPropertySupport>(
            m_app->getVersionPropertySupportFactory()->createVersionPropertySupport(type, m_param));
    }
    std::unique_ptr<ICSSQLGenerator> generator(std::int32_t type) {
        return std::unique_ptr<ICSSQLGenerator>(m_app->getSQLGeneratorFactory()->create(m_param, type));
    }
    std::unique_ptr<ICSNestedSQLGenerator> nestedGenerator(std::int32_t type) {
        return std::unique_ptr<ICSNestedSQLGenerator>(m_app->getNestedSQLGeneratorFactory()->create(m_param, type));
    }
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> mappings(std::int32_t type) {
        return std::unique_ptr<ICSPropertyConditionalMappingsProvider>(
            m_app->getPropertyConditionalMappingsProviderFactory()->create(type, m_param));
    }
    std::unique_ptr<ICSValuePreparator> preparator(std::int32_t type) {
        return std::unique_ptr<ICSValuePreparator>(m_helpers.valuePreparator ? m_helpers.valuePreparator(type)
                                                                              : nullptr);
    }
    CSPropertySet differing(const Node& edited, const Node& stored, const CSPropertySet& ids) {
        if (ids.empty()) return {};
        std::unique_ptr<ICSDBWiseComparator> comparator(
            m_helpers.comparator ? m_helpers.comparator(edited.type(), *m_param) : nullptr);
        if (comparator == nullptr) comparator = std::make_unique<CSDBWiseComparator>(caseSensitive(edited.type()));
        return comparator->differingProperties(edited.accessor(), stored.accessor(), ids);
    }
    bool caseSensitive(std::int32_t type) const { return m_param->isObjectTypeEnabled(type); }
    bool preparedComparison() const { return m_param->mapObjectsForTarget; }

    template <class Generator>
    void noteRefusal(const Generator& generator) {
        if (m_refusal == 0 && generator.refusal() != 0) m_refusal = generator.refusal();
    }
    void refuse(const std::string& message) {
        if (m_refusal == 0) m_refusal = m_app->getErrorCenterFactory()->getShared()->addError("", message);
    }

    // ---- shared steps ----
    // Step 1: the properties that apply to the object on the server version.
    CSPropertySet supported(CMBase* object) {
        std::unique_ptr<ICSRelatedPropertiesConsultor> consultor(
            m_app->getRelatedPropertiesConsultorFactory()->createRelatedPropertiesConsultor(object->getObjectType(),
                                                                                          m_param));
        return consultor != nullptr ? consultor->consultSupportedProperties(object) : CSPropertySet{};
    }

    // Step 2: a prepared copy, only for a kind with a preparator.
    Prepared prepare(CMBase* object, bool full) {
        Prepared prepared;
        if (object == nullptr) return prepared;
        std::unique_ptr<ICSValuePreparator> valuePreparator = preparator(object->getObjectType());
        if (valuePreparator == nullptr) return prepared;
        prepared.copy.reset(object->copy());
        if (prepared.copy == nullptr) return prepared;
        valuePreparator->prepareValues(prepared.copy.get(), m_param->serverVersionNumber,
                                       full ? &m_param->nameMappings() : nullptr);
        prepared.node = std::make_unique<Node>(m_app, prepared.copy.get());
        return prepared;
    }

    // A kind without a preparator: a new object of the kind as the object factory makes it stands for the
    // values the server gives when nothing is said.
    Prepared blank(std::int32_t type) {
        Prepared prepared;
        std::unique_ptr<CMObject> object(m_app->getObjectFactory()->createObject(type));
        auto* made = dynamic_cast<CMBase*>(object.get());
        if (made == nullptr) return prepared;
        object.release();
        prepared.copy.reset(made);
        prepared.node = std::make_unique<Node>(m_app, made);
        return prepared;
    }

    // Step 3: the properties that differ between two versions.
    CSPropertySet changedProperties(const Node& edited, const Node& stored) {
        CSPropertySet changed = changedOnce(edited, stored);
        if (preparedComparison() && !changed.empty()) {
            Prepared copy = prepare(edited.object(), true);
            if (copy.node != nullptr) changed = intersect(changed, changedOnce(*copy.node, stored));
        }
        return changed;
    }
    CSPropertySet changedOnce(const Node& edited, const Node& stored) {
        const CSPropertySet all = unite(supported(edited.object()), supported(stored.object()));
        CSPropertySet inlineLists;
        CSPropertySet separateLists;
        if (auto kind = support(edited.type())) {
            inlineLists = kind->obtainSupportedChildLists();
            separateLists = kind->obtainSupportedChildLists2();
        }
        CSPropertySet changed;
        CSPropertySet plain;
        for (const std::int32_t id : all) {
            if (has(inlineLists, id) || has(separateLists, id)) {
                if (listDiffers(edited, stored, id, has(inlineLists, id))) changed.insert(id);
            } else {
                plain.insert(id);
            }
        }
        return unite(changed, differing(edited, stored, plain));
    }

    // Whether a member pairs by position: an inline list whose member kind cannot alter its name (property 1).
    bool pairsByPosition(std::int32_t memberType, bool inlineList) {
        if (!inlineList) return false;
        auto kind = support(memberType);
        return kind == nullptr || !has(kind->obtainAlterableProperties(), 1);
    }

    // Whether an old member is the partner of a new one by unique identifier. A new member that was never read
    // from the server pairs only with an old member that has neither a fetched name nor a name.
    bool samePartner(CMBase* edited, CMBase* stored) {
        if (edited->getObjectType() != stored->getObjectType()) return false;
        if (edited->oldName.empty()) return stored->oldName.empty() && stored->name.empty();
        return isEqualString(edited->getUniqueIdentifier(), stored->getUniqueIdentifier(),
                        caseSensitive(edited->getObjectType()));
    }

    // Step 4.
    bool listDiffers(const Node& edited, const Node& stored, std::int32_t list, bool inlineList) {
        const std::vector<CMBase*> newMembers = edited.members(list);
        const std::vector<CMBase*> oldMembers = stored.members(list);
        if (newMembers.size() != oldMembers.size()) return true;
        std::vector<bool> paired(oldMembers.size(), false);
        for (CMBase* member : newMembers) {
            const bool byPosition = pairsByPosition(member->getObjectType(), inlineList);
            std::size_t partner = oldMembers.size();
            for (std::size_t i = 0; i < oldMembers.size(); ++i) {
                if (paired[i]) continue;
                if (byPosition || samePartner(member, oldMembers[i])) {
                    partner = i;
                    break;
                }
            }
            if (partner == oldMembers.size()) return true;
            paired[partner] = true;
            Node newNode(m_app, member);
            Node oldNode(m_app, oldMembers[partner]);
            if (!changedProperties(newNode, oldNode).empty()) return true;
        }
        return false;
    }

    // Step 5.
    CSPropertySet warnings(const Node& edited, const Node& stored, const CSPropertySet& changed, CMSQLs& output) {
        std::unique_ptr<ICSSQLWarningProvider> provider(
            m_helpers.warningProvider ? m_helpers.warningProvider(edited.type()) : nullptr);
        CSPropertySet warned;
        if (provider == nullptr) return warned;
        for (const std::int32_t id : changed) {
            warned = unite(warned, provider->warnings(edited.object(), stored.object(), id, output));
        }
        return warned;
    }

    // Step 6: the plan of a new object, or of a change when the stored version is given.
    STDDLPlan plan(const Node& edited, const Node* stored, const CSPropertySet& changed, const CSPropertySet& warned) {
        const std::int32_t type = edited.type();
        std::unique_ptr<ICSDDLTypeDeterminator> determinator(
            m_app->getDDLTypeDeterminatorFactory()->createDDLTypeDeterminator(type, m_param));
        if (determinator == nullptr) return {};
        const CSPropertySet related = supported(edited.object());
        STDDLPlan result;
        if (stored == nullptr) {
            result = determinator->obtainCreatePlan(edited.object(), related);
        } else {
            result = determinator->obtainAlterPlan(changed, related, warned);
            determinator->checkAlterPlan(result, edited.object(), stored->object(), related);
        }
        excludeProperties(type, result);
        filterDefaults(edited, stored, result);
        return result;
    }

    // Step 6.1: the parameter block's exclusions of the kind leave every set of the plan.
    void excludeProperties(std::int32_t type, STDDLPlan& result) {
        const auto found = m_param->objectTypeProperties().find(type);
        if (found == m_param->objectTypeProperties().end()) return;
        std::unique_ptr<ICSPropertyFilter> filter(m_app->getPropertyFilterFactory()->create());
        if (filter == nullptr) return;
        for (CSPropertySet* set : {&result.createSet, &result.nestedCreateLists, &result.alterSet,
                                   &result.nestedAlterLists, &result.separateChildLists}) {
            *set = filter->filterProperties(*set, found->second);
        }
    }

    // Step 6.2: plain properties that keep the value the kind's preparation gives are not written, except where
    // the kind's conditional mappings say otherwise. Without a preparator the kind's defaults are unknown and
    // every property stays.
    void filterDefaults(const Node& edited, const Node* stored, STDDLPlan& result) {
        if (result.ddlType == STDDLPlan::kNothing || result.ddlType == STDDLPlan::kDropAndCreate) return;
        Prepared defaults = prepare(edited.object(), false);
        if (defaults.node == nullptr) defaults = blank(edited.type());
        if (defaults.node == nullptr) return;
        const std::int32_t type = edited.type();
        CSPropertySet inlineLists;
        CSPropertySet separateLists;
        CSPropertySet creatable;
        CSPropertySet alterable;
        if (auto kind = support(type)) {
            inlineLists = kind->obtainSupportedChildLists();
            separateLists = kind->obtainSupportedChildLists2();
            creatable = kind->obtainCreatableProperties();
            alterable = kind->obtainAlterableProperties();
        }
        std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider = mappings(type);
        const CSPropertySet retained = provider != nullptr ? provider->obtainCreateRetainedProperties() : CSPropertySet{};
        const CSPropertySet notReset = provider != nullptr ? provider->obtainAlterExcludedProperties() : CSPropertySet{};
        Prepared full;
        if (stored != nullptr && preparedComparison()) full = prepare(edited.object(), true);

        auto keep = [&](std::int32_t id) {
            if (has(inlineLists, id) || has(separateLists, id)) return true;
            if (!differing(edited, *defaults.node, {id}).empty()) return true;
            const bool alterOnly = has(alterable, id) && !has(creatable, id);
            const bool createLike = result.ddlType == STDDLPlan::kCreate ||
                                    (result.ddlType == STDDLPlan::kAlterAll && !alterOnly);
            if (createLike) return provider != nullptr && has(retained, id);
            if (preparedComparison() && stored != nullptr && full.node != nullptr &&
                differing(*stored, *full.node, {id}).empty()) {
                return false;
            }
            return provider == nullptr || !has(notReset, id);
        };
        for (CSPropertySet* set : {&result.createSet, &result.alterSet}) {
            for (auto id = set->begin(); id != set->end();) id = keep(*id) ? std::next(id) : set->erase(id);
        }
    }

    // Step 7: the clauses of the members of each list inside a CREATE.
    void createNested(const Node& parent, const CSPropertySet& lists, Nested& nested) {
        for (const std::int32_t list : lists) {
            CMSQLs& output = nested.list(list);
            for (CMBase* member : parent.members(list)) defineMember(member, nullptr, false, output);
        }
    }

    // Step 8: one member written inline, inside a CREATE or added to an existing parent.
    void defineMember(CMBase* member, CMBase* stored, bool added, CMSQLs& output) {
        Node node(m_app, member);
        const STDDLPlan memberPlan = plan(node, nullptr, {}, {});
        if (memberPlan.ddlType != STDDLPlan::kCreate) return;
        std::unique_ptr<ICSNestedSQLGenerator> generator = nestedGenerator(node.type());
        if (generator == nullptr) return;
        const bool storedIsMember = stored != nullptr && stored->getObjectType() == member->getObjectType();
        if (!memberPlan.createSet.empty()) {
            Nested nested;
            createNested(node, memberPlan.nestedCreateLists, nested);
            CMBase* parent = storedIsMember ? stored->getParent() : stored;
            if (added) {
                generator->obtainAddSQL(member, parent, memberPlan.createSet, nested.map, output);
            } else {
                generator->obtainDefinitionSQL(member, parent, memberPlan.createSet, nested.map, output);
            }
            noteRefusal(*generator);
        }
        if (!memberPlan.alterSet.empty()) {
            CMBase* storedMember = storedIsMember ? stored : nullptr;
            std::unique_ptr<Node> storedNode =
                storedMember != nullptr ? std::make_unique<Node>(m_app, storedMember) : nullptr;
            Nested nested;
            alterNested(node, storedNode.get(), memberPlan.nestedAlterLists, nested);
            generator->obtainAlterSQLs(member, storedMember, memberPlan.alterSet, nested.map, output);
            noteRefusal(*generator);
        }
    }

    // Step 9: the clauses that turn the stored parent's lists into the edited parent's.
    void alterNested(const Node& edited, const Node* stored, const CSPropertySet& lists, Nested& nested) {
        for (const std::int32_t list : lists) alterList(edited, stored, list, nested.list(list));
    }

    // How the members of an edited list meet the stored list: renamed members first, paired with the stored member
    // of their fetched name (none when it is gone), then the others by unique identifier (none when new), then
    // the stored members left over. The walk ends where a member's kind has no version support.
    struct ListWalk {
        std::function<void(CMBase* member, CMBase* old, const ICSVersionPropertySupport& kind)> renamed;
        std::function<void(CMBase* member, CMBase* old)> paired;
        std::function<void(CMBase* old)> left;
    };
    void walkList(const std::vector<CMBase*>& newMembers, const std::vector<CMBase*>& oldMembers,
                  const ListWalk& walk) {
        std::vector<bool> paired(oldMembers.size(), false);
        std::vector<bool> done(newMembers.size(), false);
        auto take = [&](std::size_t partner) -> CMBase* {
            if (partner == oldMembers.size()) return nullptr;
            paired[partner] = true;
            return oldMembers[partner];
        };
        for (std::size_t n = 0; n < newMembers.size(); ++n) {
            CMBase* member = newMembers[n];
            if (member->oldName.empty() || member->oldName == member->name) continue;
            auto kind = support(member->getObjectType());
            if (kind == nullptr) return;
            done[n] = true;
            walk.renamed(member, take(findByName(member, oldMembers, paired)), *kind);
        }
        for (std::size_t n = 0; n < newMembers.size(); ++n) {
            if (done[n]) continue;
            CMBase* member = newMembers[n];
            if (support(member->getObjectType()) == nullptr) return;
            walk.paired(member, take(findByIdentifier(member, oldMembers, paired)));
        }
        for (std::size_t o = 0; o < oldMembers.size(); ++o) {
            if (!paired[o]) walk.left(oldMembers[o]);
        }
    }

    void dropInline(CMBase* old, CMSQLs& output) {
        if (std::unique_ptr<ICSNestedSQLGenerator> generator = nestedGenerator(old->getObjectType())) {
            generator->obtainDropSQL(old, output);
            noteRefusal(*generator);
        }
    }

    void alterList(const Node& edited, const Node* stored, std::int32_t list, CMSQLs& output) {
        CMBase* storedParent = stored != nullptr ? stored->object() : nullptr;
        ListWalk walk;
        walk.renamed = [&](CMBase* member, CMBase* old, const ICSVersionPropertySupport& kind) {
            if (old == nullptr) {
                defineMember(member, storedParent, true, output);
                return;
            }
            Node newNode(m_app, member);
            Node oldNode(m_app, old);
            const CSPropertySet changed = changedProperties(newNode, oldNode);
            const CSPropertySet warned = warnings(newNode, oldNode, changed, output);
            const CSPropertySet alterable = kind.obtainAlterableProperties();
            const bool unalterable = std::any_of(changed.begin(), changed.end(), [&](std::int32_t id) {
                return !has(warned, id) && !has(alterable, id);
            });
            if (unalterable) {
                dropInline(old, output);
                defineMember(member, old, true, output);
                return;
            }
            std::unique_ptr<ICSNestedSQLGenerator> generator = nestedGenerator(member->getObjectType());
            if (generator == nullptr) return;
            const STDDLPlan memberPlan = plan(newNode, &oldNode, changed, warned);
            Prepared copy = preparedComparison() ? prepare(member, true) : Prepared{};
            Nested nested;
            createNested(newNode, memberPlan.nestedAlterLists, nested);
            generator->obtainRenameSQL(copy.copy != nullptr ? copy.copy.get() : member, old, memberPlan.alterSet,
                                       nested.map, output);
            noteRefusal(*generator);
        };
        walk.paired = [&](CMBase* member, CMBase* old) {
            if (old == nullptr) {
                defineMember(member, storedParent, true, output);
            } else {
                alterMember(member, old, output);
            }
        };
        walk.left = [&](CMBase* old) { dropInline(old, output); };
        walkList(edited.members(list), stored != nullptr ? stored->members(list) : std::vector<CMBase*>{}, walk);
    }

    std::size_t findByName(CMBase* member, const std::vector<CMBase*>& oldMembers, const std::vector<bool>& paired) {
        for (std::size_t i = 0; i < oldMembers.size(); ++i) {
            if (!paired[i] && oldMembers[i]->getObjectType() == member->getObjectType() &&
                isEqualString(oldMembers[i]->name, member->oldName, caseSensitive(member->getObjectType()))) {
                return i;
            }
        }
        return oldMembers.size();
    }
    std::size_t findByIdentifier(CMBase* member, const std::vector<CMBase*>& oldMembers,
                                 const std::vector<bool>& paired) {
        for (std::size_t i = 0; i < oldMembers.size(); ++i) {
            if (!paired[i] && samePartner(member, oldMembers[i])) return i;
        }
        return oldMembers.size();
    }

    // Step 10: one inline member pair.
    void alterMember(CMBase* member, CMBase* old, CMSQLs& output) {
        Node newNode(m_app, member);
        Node oldNode(m_app, old);
        const CSPropertySet changed = changedProperties(newNode, oldNode);
        const CSPropertySet warned = warnings(newNode, oldNode, changed, output);
        const STDDLPlan memberPlan = plan(newNode, &oldNode, changed, warned);
        std::unique_ptr<ICSNestedSQLGenerator> generator = nestedGenerator(member->getObjectType());
        if (generator == nullptr) return;
        if (memberPlan.ddlType == STDDLPlan::kAlter || memberPlan.ddlType == STDDLPlan::kAlterAll) {
            Nested nested;
            alterNested(newNode, &oldNode, memberPlan.nestedAlterLists, nested);
            if (!memberPlan.alterSet.empty() || !memberPlan.nestedAlterLists.empty()) {
                Prepared copy = preparedComparison() ? prepare(member, true) : Prepared{};
                generator->obtainAlterSQLs(copy.copy != nullptr ? copy.copy.get() : member, old, memberPlan.alterSet,
                                           nested.map, output);
                noteRefusal(*generator);
            }
        } else if (memberPlan.ddlType == STDDLPlan::kDropAndCreate) {
            generator->obtainDropSQL(old, output);
            noteRefusal(*generator);
            defineMember(member, old, true, output);
        }
    }

    // ---- the operations ----
    void create(const Node& node, CMSQLs& output) {
        const STDDLPlan createPlan = plan(node, nullptr, {}, {});
        if (createPlan.ddlType == STDDLPlan::kNothing) return;
        std::unique_ptr<ICSSQLGenerator> objectGenerator = generator(node.type());
        if (objectGenerator == nullptr) return;
        if (!createPlan.createSet.empty()) {
            Nested nested;
            createNested(node, createPlan.nestedCreateLists, nested);
            CMBase* holder = findAncestorOfType<CMHolder>(node.object());
            objectGenerator->obtainCreateSQLs(node.object(), holder, createPlan.createSet, nested.map, output);
            noteRefusal(*objectGenerator);
        }
        if (!createPlan.alterSet.empty()) {
            Nested nested;
            alterNested(node, nullptr, createPlan.nestedAlterLists, nested);
            objectGenerator->obtainAlterSQLs(node.object(), node.object()->getParent(), createPlan.alterSet,
                                             nested.map, output);
            noteRefusal(*objectGenerator);
        }
        for (const std::int32_t list : createPlan.separateChildLists) {
            for (CMBase* member : node.members(list)) {
                CMSQLs child;
                create(Node(m_app, member), child);
                mergeSeparate(child, output);
            }
        }
    }

    void alter(const Node& edited, const Node& stored, CMSQLs& output) {
        const CSPropertySet changed = changedProperties(edited, stored);
        const CSPropertySet warned = warnings(edited, stored, changed, output);
        const STDDLPlan alterPlan = plan(edited, &stored, changed, warned);
        std::unique_ptr<ICSSQLGenerator> objectGenerator = generator(edited.type());
        switch (alterPlan.ddlType) {
            case STDDLPlan::kAlter:
            case STDDLPlan::kAlterAll: {
                if (objectGenerator != nullptr && !alterPlan.alterSet.empty()) {
                    Nested nested;
                    if (alterPlan.ddlType == STDDLPlan::kAlterAll) {
                        createNested(edited, alterPlan.nestedAlterLists, nested);
                    } else {
                        alterNested(edited, &stored, alterPlan.nestedAlterLists, nested);
                    }
                    Prepared copy = preparedComparison() ? prepare(edited.object(), true) : Prepared{};
                    objectGenerator->obtainAlterSQLs(copy.copy != nullptr ? copy.copy.get() : edited.object(),
                                                     stored.object(), alterPlan.alterSet, nested.map, output);
                    noteRefusal(*objectGenerator);
                }
                for (const std::int32_t list : alterPlan.separateChildLists) {
                    CMSQLs children;
                    alterSeparateList(edited, stored, list, children);
                    mergeSeparate(children, output);
                }
                break;
            }
            case STDDLPlan::kDropAndCreate:
                if (!dropAndCreateTypes().count(stored.type())) {
                    refuse("The change of " + edited.object()->name +
                           " cannot be applied to the existing object: it needs the object dropped and created "
                           "again, which is not done for this kind of object.");
                    break;
                }
                dropFirstChildren(stored, output);
                if (objectGenerator != nullptr) {
                    objectGenerator->obtainDropSQL(stored.object(), output);
                    noteRefusal(*objectGenerator);
                }
                create(edited, output);
                break;
            default: break;
        }
    }

    // The members of one separate child list, each through its own statements.
    void alterSeparateList(const Node& edited, const Node& stored, std::int32_t list, CMSQLs& output) {
        ListWalk walk;
        walk.renamed = [&](CMBase* member, CMBase* old, const ICSVersionPropertySupport& kind) {
            Node newNode(m_app, member);
            if (old == nullptr) {
                // Renamed, but its stored version is gone: it is made anew rather than left out.
                create(newNode, output);
                return;
            }
            Node oldNode(m_app, old);
            CMSQLs scratch;
            const CSPropertySet changed = changedProperties(newNode, oldNode);
            warnings(newNode, oldNode, changed, scratch);
            const CSPropertySet alterable = kind.obtainAlterableProperties();
            if (std::any_of(changed.begin(), changed.end(), [&](std::int32_t id) { return !has(alterable, id); })) {
                drop(oldNode, output);
                create(newNode, output);
                return;
            }
            rename(newNode, output);
            // Anything besides the name changed as well.
            if (std::any_of(changed.begin(), changed.end(), [](std::int32_t id) { return id > 1; })) {
                alter(newNode, oldNode, output);
            }
        };
        walk.paired = [&](CMBase* member, CMBase* old) {
            if (old == nullptr) {
                create(Node(m_app, member), output);
            } else {
                alter(Node(m_app, member), Node(m_app, old), output);
            }
        };
        walk.left = [&](CMBase* old) { drop(Node(m_app, old), output); };
        walkList(edited.members(list), stored.members(list), walk);
    }

    void dropFirstChildren(const Node& node, CMSQLs& output) {
        std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider = mappings(node.type());
        if (provider == nullptr) return;
        for (const std::int32_t list : provider->obtainDropFirstListProperties()) {
            for (CMBase* member : node.members(list)) {
                if (std::unique_ptr<ICSSQLGenerator> memberGenerator = generator(member->getObjectType())) {
                    memberGenerator->obtainDropSQL(member, output);
                    noteRefusal(*memberGenerator);
                }
            }
        }
    }

    void drop(const Node& node, CMSQLs& output) {
        dropFirstChildren(node, output);
        if (std::unique_ptr<ICSSQLGenerator> objectGenerator = generator(node.type())) {
            objectGenerator->obtainDropSQL(node.object(), output);
            noteRefusal(*objectGenerator);
        }
    }

    void rename(const Node& node, CMSQLs& output) {
        std::unique_ptr<ICSVersionPropertySupport> kind = support(node.type());
        if (kind == nullptr || !kind->isSupported()) return;
        if (std::unique_ptr<ICSSQLGenerator> objectGenerator = generator(node.type())) {
            objectGenerator->obtainRenameSQL(node.object(), output);
            noteRefusal(*objectGenerator);
        }
    }

    void dropAll(const std::vector<CMBase*>& objects, CMSQLs& output) {
        std::map<std::int32_t, std::vector<CMBase*>> groups;
        for (CMBase* object : objects) {
            if (object != nullptr) groups[object->getObjectType()].push_back(object);
        }
        std::vector<std::unique_ptr<Node>> locked;
        for (CMBase* object : objects) {
            if (object != nullptr) locked.push_back(std::make_unique<Node>(m_app, object));
        }
        for (const auto& [type, group] : groups) {
            if (std::unique_ptr<ICSSQLGenerator> objectGenerator = generator(type)) {
                objectGenerator->obtainDropSQLs(group, output);
                noteRefusal(*objectGenerator);
            }
        }
    }

    std::int32_t ddlType(const Node& edited, const Node& stored) {
        CMSQLs scratch;
        const CSPropertySet changed = changedProperties(edited, stored);
        const CSPropertySet warned = warnings(edited, stored, changed, scratch);
        return plan(edited, &stored, changed, warned).ddlType;
    }

private:
    ICSAppFactory* m_app;
    CMSQLGenParam* m_param;
    const CSSQLServiceCollaborators& m_helpers;
    std::int32_t m_refusal = 0;
};

namespace {

CMBase* objectOf(ICSPropertyAccessor* accessor) {
    return accessor != nullptr ? dynamic_cast<CMBase*>(accessor->getAccessedObject()) : nullptr;
}

}  // namespace

CSSQLService::CSSQLService(ICSAppFactory* appFactory, std::unique_ptr<CMSQLGenParam> param,
                           CSSQLServiceCollaborators collaborators)
    : m_appFactory(appFactory),
      m_param(param != nullptr ? std::move(param) : std::make_unique<CMSQLGenParam>()),
      m_collaborators(std::move(collaborators)) {}

CSSQLService::~CSSQLService() = default;

std::int32_t CSSQLService::obtainCreateSQLs(ICSPropertyAccessor* object, CMSQLs& sqls) {
    CMBase* model = objectOf(object);
    if (model == nullptr) return 0;
    Work work(m_appFactory, m_param.get(), m_collaborators);
    work.create(Node(model, object), sqls);
    return work.refusal();
}

std::int32_t CSSQLService::obtainAlterSQLs(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored, CMSQLs& sqls) {
    CMBase* newModel = objectOf(edited);
    CMBase* oldModel = objectOf(stored);
    if (newModel == nullptr || oldModel == nullptr) return 0;
    Work work(m_appFactory, m_param.get(), m_collaborators);
    work.alter(Node(newModel, edited), Node(oldModel, stored), sqls);
    return work.refusal();
}

std::int32_t CSSQLService::obtainDropSQL(ICSPropertyAccessor* object, CMSQLs& sqls) {
    CMBase* model = objectOf(object);
    if (model == nullptr) return 0;
    Work work(m_appFactory, m_param.get(), m_collaborators);
    work.drop(Node(model, object), sqls);
    return work.refusal();
}

std::int32_t CSSQLService::obtainRenameSQL(ICSPropertyAccessor* object, CMSQLs& sqls) {
    CMBase* model = objectOf(object);
    if (model == nullptr) return 0;
    Work work(m_appFactory, m_param.get(), m_collaborators);
    work.rename(Node(model, object), sqls);
    return work.refusal();
}

std::int32_t CSSQLService::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& sqls) {
    Work work(m_appFactory, m_param.get(), m_collaborators);
    work.dropAll(objects, sqls);
    return work.refusal();
}

std::int32_t CSSQLService::obtainDDLType(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored) {
    CMBase* newModel = objectOf(edited);
    CMBase* oldModel = objectOf(stored);
    if (newModel == nullptr || oldModel == nullptr) return STDDLPlan::kNothing;
    Work work(m_appFactory, m_param.get(), m_collaborators);
    return work.ddlType(Node(newModel, edited), Node(oldModel, stored));
}

const std::set<std::int32_t>& CSSQLService::dropAndCreateTypes() {
    static const std::set<std::int32_t> types = [] {
        std::set<std::int32_t> codes = {0,   1,   8,   9,   14,  20,  26,  27,  28,  29,  58,  59,  103, 149,
                                        244, 375, 376, 389, 390, 398, 400, 411, 412, 434, 460, 461, 478, 528, 549};
        const std::pair<std::int32_t, std::int32_t> ranges[] = {
            {48, 56},   {61, 64},   {106, 109}, {124, 134}, {136, 140}, {223, 229}, {256, 260},
            {265, 267}, {301, 304}, {306, 307}, {310, 312}, {314, 314}, {316, 322}, {324, 329},
            {331, 360}, {393, 396}, {503, 508}, {510, 526}, {530, 533}, {535, 538}, {540, 546}};
        for (const auto& [first, last] : ranges) {
            for (std::int32_t code = first; code <= last; ++code) codes.insert(code);
        }
        return codes;
    }();
    return types;
}

void CSSQLService::install(ICSAppFactory* appFactory) {
    appFactory->getSQLServiceFactory()->setServiceMaker(
        [appFactory](std::unique_ptr<CMSQLGenParam> param, std::int32_t /*objectType*/) -> ICSSQLService* {
            return new CSSQLService(appFactory, std::move(param));
        });
}
