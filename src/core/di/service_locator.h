#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace quorvi {

/// A lookup of a type that no scope holds (or holds under another kind).
class NotRegisteredError : public std::logic_error {
public:
  explicit NotRegisteredError(const QString& message) : std::logic_error(message.toStdString()) {}
};

/// A second registration of one type in one scope.
class DuplicateRegistrationError : public std::logic_error {
public:
  explicit DuplicateRegistrationError(const QString& message) : std::logic_error(message.toStdString()) {}
};

/// Builds the instance of a lazily created single instance.
template <class T>
using Recipe = std::function<std::shared_ptr<T>()>;

/// Runs on a built single instance when its scope is closed. The instance is
/// handed over shared, so a close that outlives the scope keeps it alive.
template <class T>
using DisposeAction = std::function<QFuture<void>(std::shared_ptr<T>)>;

/// The registry of the process's services and state holders: a stack of
/// named scopes, the base scope at the bottom. Lookups search the top scope
/// first. UI thread only.
///
/// Kinds of registration: a lazily created single instance (built at its
/// first lookup, then shared), a single instance given at registration, a
/// factory (a new object at every request, owned by the requester), a
/// factory with two values, and an alias (a second type under which an
/// entry of the same scope is found: one object, whichever type is asked).
class ServiceLocator final {
public:
  static constexpr const char* baseScopeName = "baseScope";

  ServiceLocator();
  ~ServiceLocator();
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;

  template <class T>
  void registerLazySingleton(Recipe<T> recipe, DisposeAction<T> dispose = {}) {
    Entry& e = add(typeid(T), typeNameOf<T>(), Kind::lazySingleton);
    e.build = [recipe = std::move(recipe)]() -> std::shared_ptr<void> { return recipe(); };
    e.dispose = eraseDispose<T>(std::move(dispose));
  }

  /// Puts the instance in place of T's entry of the top scope (a stand-in
  /// for a service the scope's table registers), or registers it there.
  /// Refused once that entry's instance has been built.
  template <class T>
  void replaceWithSingleton(std::shared_ptr<T> instance) {
    Entry& e = replaceable(typeid(T), typeNameOf<T>());
    e.build = {};
    e.factory.reset();
    e.dispose = {};
    e.instance = std::move(instance);
  }

  template <class T>
  void registerSingleton(std::shared_ptr<T> instance, DisposeAction<T> dispose = {}) {
    Entry& e = add(typeid(T), typeNameOf<T>(), Kind::singleton);
    e.instance = std::move(instance);
    e.dispose = eraseDispose<T>(std::move(dispose));
  }

  template <class T>
  void registerFactory(std::function<std::unique_ptr<T>()> recipe) {
    Entry& e = add(typeid(T), typeNameOf<T>(), Kind::factory);
    e.makeUntyped = [recipe]() -> std::shared_ptr<void> { return std::shared_ptr<T>(recipe()); };
    e.factory = std::move(recipe);
  }

  /// A factory requested with two values, handed to the recipe in order.
  template <class T, class P1, class P2>
  void registerFactoryParam(std::function<std::unique_ptr<T>(P1, P2)> recipe) {
    Entry& e = add(typeid(T), typeNameOf<T>(), Kind::factoryWithParams);
    e.factory = std::move(recipe);
  }

  /// Lookups of `Alias` give the single instance registered as `Source`.
  template <class Alias, class Source>
  void registerAlias() {
    static_assert(std::is_convertible_v<Source*, Alias*>, "Source must be usable as Alias");
    Entry& e = add(typeid(Alias), typeNameOf<Alias>(), Kind::lazySingleton);
    e.build = [this]() -> std::shared_ptr<void> {
      std::shared_ptr<Source> source = getShared<Source>();
      return std::shared_ptr<Alias>(source, static_cast<Alias*>(source.get()));
    };
  }

  /// The single instance registered as T, built now if need be. Throws
  /// NotRegisteredError, or what the recipe throws (the entry then stays
  /// unbuilt and the next lookup runs the recipe again).
  template <class T>
  [[nodiscard]] T& get() {
    return *getShared<T>();
  }

  template <class T>
  [[nodiscard]] std::shared_ptr<T> getShared() {
    return std::static_pointer_cast<T>(resolve(typeid(T), typeNameOf<T>()));
  }

  /// A new object from the factory registered as T.
  template <class T>
  [[nodiscard]] std::unique_ptr<T> create() {
    Entry& e = findFactory(typeid(T), typeNameOf<T>(), Kind::factory);
    const auto* recipe = std::any_cast<std::function<std::unique_ptr<T>()>>(&e.factory);
    return (*recipe)();
  }

  /// A new object from the two-value factory registered as T.
  template <class T, class P1, class P2>
  [[nodiscard]] std::unique_ptr<T> create(P1 first, P2 second) {
    Entry& e = findFactory(typeid(T), typeNameOf<T>(), Kind::factoryWithParams);
    const auto* recipe = std::any_cast<std::function<std::unique_ptr<T>(P1, P2)>>(&e.factory);
    if (recipe == nullptr) {
      throw NotRegisteredError(QStringLiteral("%1 is registered with other parameter types").arg(typeNameOf<T>()));
    }
    return (*recipe)(std::move(first), std::move(second));
  }

  /// Whether any scope holds an entry for T, of any kind.
  template <class T>
  [[nodiscard]] bool isRegistered() const {
    return find(typeid(T)) != nullptr;
  }

  /// Whether the entry for T is a single instance that has been built.
  template <class T>
  [[nodiscard]] bool isBuilt() const {
    const Entry* e = find(typeid(T));
    return e != nullptr && e->instance != nullptr;
  }

  /// Puts a new, empty scope on top; registrations go there from now on.
  void pushNewScope(const QString& name);
  /// Closes the top scope: runs the dispose actions of its built single
  /// instances one at a time, in reverse order of registration, each waited
  /// for. Every action runs even when one fails (each error is logged); the
  /// scope is always removed at the end, and the future then reports the
  /// first error. Lookups still find the scope's entries until it is removed;
  /// an instance first built while the scope closes is disposed before the
  /// scope goes. Popping a scope that is already closing starts nothing and
  /// gives the future of the closing in progress. The base scope cannot be
  /// popped.
  [[nodiscard]] QFuture<void> popScope();
  /// Closes every scope as popScope() does, top first, the base scope's
  /// entries included, leaving an empty base scope.
  [[nodiscard]] QFuture<void> reset();

  /// How an entry gives its object.
  enum class Lifetime { single, factory, factoryWithTwoValues };
  /// One entry of a scope, as a check of the scope's table reads it.
  struct EntrySummary {
    /// The registered type's name, without the quorvi namespace.
    QString typeName;
    Lifetime lifetime = Lifetime::single;
    bool hasDisposeAction = false;
  };
  /// The entries of the named scope in the order of registration; none when
  /// no scope has that name.
  [[nodiscard]] std::vector<EntrySummary> entriesOf(const QString& scopeName) const;
  /// Requests the entry registered under `typeName` (as entriesOf names it),
  /// nearest scope first, as a lookup of its type would: a single instance is
  /// built if need be, a factory makes one object, which is dropped at once.
  /// Throws NotRegisteredError for an unknown name or a factory that needs
  /// two values, or what the recipe throws.
  void requestByName(const QString& typeName);

  [[nodiscard]] QString currentScopeName() const;
  [[nodiscard]] bool hasScope(const QString& name) const;
  /// Scope names, base first.
  [[nodiscard]] QStringList scopeNames() const;

private:
  enum class Kind { lazySingleton, singleton, factory, factoryWithParams };

  struct Entry {
    std::type_index type = typeid(void);
    QString typeName;
    Kind kind = Kind::lazySingleton;
    std::function<std::shared_ptr<void>()> build;
    std::shared_ptr<void> instance;
    std::any factory;
    // A factory without values, its object handed out untyped.
    std::function<std::shared_ptr<void>()> makeUntyped;
    std::function<QFuture<void>(std::shared_ptr<void>)> dispose;
    bool building = false;
    // Its dispose action has been taken by the scope's closing.
    bool disposeTaken = false;
  };

  struct Scope {
    QString name;
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<std::type_index, Entry*> index;
    // Set once the scope starts closing: the future of that closing.
    std::optional<QFuture<void>> closing;
  };

  template <class T>
  static QString typeNameOf() {
    return demangle(typeid(T));
  }

  template <class T>
  static std::function<QFuture<void>(std::shared_ptr<void>)> eraseDispose(DisposeAction<T> dispose) {
    if (!dispose) return {};
    return [dispose = std::move(dispose)](std::shared_ptr<void> instance) {
      return dispose(std::static_pointer_cast<T>(std::move(instance)));
    };
  }

  static QString demangle(const std::type_info& type);

  Entry& add(std::type_index type, const QString& typeName, Kind kind);
  Entry& replaceable(std::type_index type, const QString& typeName);
  [[nodiscard]] Entry* find(std::type_index type) const;
  [[nodiscard]] Entry& findFactory(std::type_index type, const QString& typeName, Kind kind) const;
  std::shared_ptr<void> resolve(std::type_index type, const QString& typeName);
  QFuture<void> close(std::shared_ptr<Scope> scope);
  void resetNext(std::shared_ptr<QPromise<void>> promise, std::exception_ptr firstError);

  std::vector<std::shared_ptr<Scope>> scopes_;
};

/// The one service locator of the process.
[[nodiscard]] ServiceLocator& sl();

/// The service registered as T in the process's locator, built now if need
/// be, or null when none is registered.
template <class T>
[[nodiscard]] T* registeredScopeService() {
  ServiceLocator& locator = sl();
  return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

}  // namespace quorvi
