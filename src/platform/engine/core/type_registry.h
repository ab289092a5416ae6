/*
 * Turns the static describe() of a C++ type into run-time descriptions through which fields and
 * operations are reached by name. typeInfoOf<T>() is the way in: on first use it runs T::describe
 * on a TypeBuilder, works out the passes from the overrides and adds the result to the registry.
 * Field types go through fieldTypeOf, which recurses into vector elements, enums and records. The
 * descriptions are function-local statics that point at one another, so their addresses stay good
 * and the registry can hold plain pointers.
 */
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/bus_assert.h"
#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_info.h"
#include "platform/engine/core/vec3.h"

namespace engine {

class SceneObject;

// Every component type by its registered name. Types register on first use from code, and the game
// registers the rest at start-up so scene files can name them.
class TypeRegistry {
  public:
    static TypeRegistry& instance();

    void add(const TypeInfo& info);
    template <class T>
    const TypeInfo& add();
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

  private:
    // Scene files are parsed off the main thread while code may still register types on first use.
    mutable std::mutex mutex_;
    // The transparent comparison lets find() search by string_view without building a std::string.
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

// Declared ahead of its definition because makeFieldType names it inside a lambda for component
// references.
template <class T>
const TypeInfo& typeInfoOf();

template <class E>
class EnumBuilder {
  public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }
    EnumBuilder& value(std::string n, E v) {
        // Values are kept as int, the form in which getEnum and setEnum exchange them.
        info_.values.emplace_back(std::move(n), static_cast<int>(v));
        return *this;
    }

  private:
    EnumInfo& info_;
};

template <class R>
class RecordBuilder;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsAsset : std::false_type {};
template <AssetKind K>
struct IsAsset<AssetRef<K>> : std::true_type {
    static constexpr AssetKind kind = K;
};

// The enum's describe() is a free function. It is found by argument-dependent lookup, since E is a
// template argument of the builder, so it must stand in the enum's own namespace.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumBuilder<E>& b) {
    describe(b);
};

// A record's describe() is a static member, unlike the enum's free function.
template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordBuilder<R>& b) {
    R::describe(b);
};

template <class E>
const EnumInfo& enumInfoOf() {
    // Built on the first call and kept for the program's life, because FieldType holds a plain
    // pointer to it.
    static const EnumInfo info = [] {
        EnumInfo i;
        EnumBuilder<E> b(i);
        describe(b);
        return i;
    }();
    return info;
}

template <class R>
const RecordInfo& recordInfoOf();

template <class V>
FieldType makeFieldType();

}  // namespace detail

// The erased description of a field's C++ type.
template <class V>
const FieldType& fieldTypeOf() {
    // One description per C++ type, shared by the fields that use it. A record must not contain
    // itself, even through a vector: describing it would re-enter this initialization while it is
    // still running, which is undefined.
    static const FieldType type = detail::makeFieldType<V>();
    return type;
}

template <class Owner>
class FieldListBuilder {
  protected:
    explicit FieldListBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // C is deduced as the class that declares the member, which may be a base of Owner, so
    // inherited fields can be described too.
    template <class V, class C>
    void addField(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the described type");
        // The void pointer must have been made from an Owner*, as TypeInfo::self does for
        // components, since the cast back is not checked. The member pointer is captured by value
        // and the result points straight into the object, so a write through it changes the field
        // in place.
        fields_.push_back(FieldInfo{std::move(name), &fieldTypeOf<V>(), [member](void* self) -> void* {
                                        return &(static_cast<Owner*>(self)->*member);
                                    }});
    }

  private:
    std::vector<FieldInfo>& fields_;
};

template <class R>
class RecordBuilder : public FieldListBuilder<R> {
  public:
    explicit RecordBuilder(RecordInfo& info) : FieldListBuilder<R>(info.fields), info_(info) {}
    RecordBuilder& name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }
    template <class V, class C>
    RecordBuilder& field(std::string n, V C::*member) {
        this->addField(std::move(n), member);
        return *this;
    }

  private:
    RecordInfo& info_;
};

namespace detail {

template <class Arg>
constexpr ArgKind argKindOf() {
    using A = std::remove_cvref_t<Arg>;
    // References and const are stripped first, so a method taking const std::string& counts as
    // Text. The match is otherwise exact: a double or an unsigned parameter stops the build at the
    // assertion.
    if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else {
        static_assert(std::is_same_v<A, std::string>,
                      "operations take no argument, or an int, float, bool or text");
        return ArgKind::Text;
    }
}

}  // namespace detail

// What a component type's describe() fills in: its name, execution order, fields and operations.
template <class T>
class TypeBuilder : public FieldListBuilder<T> {
  public:
    explicit TypeBuilder(TypeInfo& info) : FieldListBuilder<T>(info.fields), info_(info) {}

    TypeBuilder& name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }
    TypeBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }
    template <class V, class C>
    TypeBuilder& field(std::string n, V C::*member) {
        this->addField(std::move(n), member);
        return *this;
    }
    template <class C>
    TypeBuilder& op(std::string n, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The argument is ignored here; OperationInfo::accepts is what limits such an operation to
        // an empty one.
        info_.operations.push_back(OperationInfo{std::move(n), ArgKind::None,
                                                 [fn](Component& c, const OpArg&) { (self(c).*fn)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& op(std::string n, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        // std::get throws when the variant holds another type, so the caller has to pass the value
        // through accepts() and convert() first. An int meant for a float operation is the case
        // that needs the conversion.
        info_.operations.push_back(
            OperationInfo{std::move(n), detail::argKindOf<A>(),
                          [fn](Component& c, const OpArg& arg) { (self(c).*fn)(std::get<Plain>(arg)); }});
        return *this;
    }

  private:
    // An unchecked downcast: the component must be a T, which TypeInfo::isInstance can tell
    // beforehand.
    static T& self(Component& c) { return static_cast<T&>(c); }
    TypeInfo& info_;
};

namespace detail {

template <class R>
const RecordInfo& recordInfoOf() {
    static const RecordInfo info = [] {
        RecordInfo i;
        RecordBuilder<R> b(i);
        R::describe(b);
        return i;
    }();
    return info;
}

template <class V>
FieldType makeFieldType() {
    FieldType t;
    if constexpr (std::is_same_v<V, int>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<V, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, EventCall>) {
        t.kind = FieldKind::Event;
    } else if constexpr (IsAsset<V>::value) {
        t.kind = FieldKind::Asset;
        // The asset kind is part of the C++ type, so it is read at compile time.
        t.asset = IsAsset<V>::kind;
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        // Tested before the base-class check because SceneObject is only forward declared in this
        // header, and std::is_base_of needs a complete type.
        if constexpr (std::is_same_v<Target, SceneObject>) {
            t.kind = FieldKind::ObjectRef;
        } else {
            static_assert(std::is_base_of_v<Component, Target>,
                          "a Ref field points at an object or a component");
            t.kind = FieldKind::ComponentRef;
            // The dynamic cast takes derived types as well, so a reference to a base class accepts
            // a component of a class derived from it.
            t.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
            // A target without a fitting describe() leaves componentType null, so callers must
            // test it before the call.
            if constexpr (requires(TypeBuilder<Target> & b) { Target::describe(b); }) {
                // Looked up lazily: a type may hold a Ref to its own kind.
                t.componentType = [] { return &typeInfoOf<Target>(); };
            }
        }
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        t.kind = FieldKind::Array;
        // Elements are described by the same route, so a vector of vectors of records works
        // without a case of its own.
        t.element = &fieldTypeOf<E>();
        t.arraySize = [](const void* v) { return static_cast<const V*>(v)->size(); };
        t.arrayResize = [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); };
        // The index is not checked, so it must be below arraySize. The pointer goes stale when
        // arrayResize moves the storage. A vector of bool does not compile here, as its packed
        // elements have no address.
        t.arrayAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
    } else if constexpr (DescribedEnum<V>) {
        t.kind = FieldKind::Enum;
        t.enumInfo = &enumInfoOf<V>();
        t.getEnum = [](const void* v) { return static_cast<int>(*static_cast<const V*>(v)); };
        // Stores the number as it comes; whether it belongs to a declared value has to be settled
        // before, as by EnumInfo::valueOf.
        t.setEnum = [](void* v, int value) { *static_cast<V*>(v) = static_cast<V>(value); };
    } else if constexpr (DescribedRecord<V>) {
        t.kind = FieldKind::Record;
        t.record = &recordInfoOf<V>();
    } else {
        // The condition depends on V, so it fails only when this branch is instantiated for an
        // unsupported type, not whenever the template is parsed.
        static_assert(sizeof(V) == 0, "this field type cannot be described");
    }
    return t;
}

// A pointer to an inherited member has the type of the class that declares it, so &T::update is a
// Component pointer exactly when neither T nor a class between them declares its own. Overriding
// fixedUpdate and lateUpdate, for example, gives 1 | 4 = 5. The methods must be accessible and not
// overloaded, or taking their address fails to compile.
template <class T>
unsigned passesOf() {
    unsigned passes = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        passes |= kFixedUpdatePass;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) passes |= kUpdatePass;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) passes |= kLateUpdatePass;
    return passes;
}

template <class T>
TypeInfo buildTypeInfo() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(
        requires(TypeBuilder<T> & b) { T::describe(b); },
        "a component type needs a static describe(TypeBuilder<T>&)");
    TypeInfo info;
    TypeBuilder<T> builder(info);
    T::describe(builder);
    BUS_ASSERT(!info.name.empty() && "describe() must name the type");
    info.passes = passesOf<T>();
    // For an abstract type, or one without a default constructor, create stays empty. Such a type
    // can be described and referred to, but not made by name.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    // Converted to T* before becoming void*, because the field addresses cast back to T. With
    // several bases the T and Component addresses can differ, and passing the Component address
    // would then reach the wrong storage.
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& typeInfoOf() {
    // Two statics: the inner one owns the description, and the outer one's initializer ties the
    // registration to it. Static initialization makes both happen once, even when two threads ask
    // for the type at the same time.
    static const TypeInfo& info = []() -> const TypeInfo& {
        static const TypeInfo built = detail::buildTypeInfo<T>();
        TypeRegistry::instance().add(built);
        return built;
    }();
    return info;
}

// Registers through the same static as first use from code does, so the order of the two does not
// matter and repeating it does nothing.
template <class T>
const TypeInfo& TypeRegistry::add() {
    return typeInfoOf<T>();
}

}  // namespace engine
