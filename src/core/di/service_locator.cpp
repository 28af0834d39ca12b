/*
 * Keeps a stack of scopes whose entries map a type to a shared instance or a factory, and tears
 * the scopes down asynchronously. Lookups walk from the top scope down, and a lazy entry is built
 * at its first lookup and then kept in the entry. Closing a scope chains its dispose actions
 * through futures, one after another, and the scope leaves the stack only after the last has
 * finished. A full reset repeats that closing scope by scope and then pushes a new base scope.
 */
#include "core/di/service_locator.h"

#include "core/di/async_support.h"
#include "core/utils/log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace quorvi {

namespace {

using ScopeDisposeActions = std::vector<std::pair<QString, std::function<QFuture<void>()>>>;

/// One closing in progress: the actions still to run, last registered first.
struct Closing {
  QString scopeName;
  ScopeDisposeActions actions;
  // Index of the next action to start; equal to actions.size() when every action collected so far
  // has finished.
  std::size_t next = 0;
  std::exception_ptr firstError;
  // The actions of instances built since the last call (the closing's own
  // dispose actions may build some); empty when there are none.
  std::function<ScopeDisposeActions()> takeActions;
  std::function<void(Closing&)> finish;
};

void runNext(const std::shared_ptr<Closing>& closing) {
  // Reaching the end is not yet the end of the closing: with 2 actions run and 1 instance built
  // meanwhile, next is 2 and the list grows to 3, so the late one runs too. Only an empty batch
  // leads to finish.
  if (closing->next == closing->actions.size()) {
    ScopeDisposeActions more = closing->takeActions();
    if (!more.empty()) {
      for (auto& action : more) closing->actions.push_back(std::move(action));
      runNext(closing);
      return;
    }
    auto finish = std::move(closing->finish);
    finish(*closing);
    return;
  }
  auto& [typeName, action] = closing->actions[closing->next++];
  // The callback needs its own copy of the name, since it may run after the action list has grown
  // and moved its elements.
  const QString name = typeName;
  whenFinished(startGuarded(action), [closing, name](const QFuture<void>& done) {
    if (auto error = futureError(done)) {
      logEvent(u"DI", {{u"event", QStringLiteral("dispose_failed")},
                       {u"scope", closing->scopeName},
                       {u"type", name},
                       {u"error", errorText(error)}});
      // Later errors are only logged; the chain goes on either way.
      if (!closing->firstError) closing->firstError = error;
    }
    runNext(closing);
  });
}

}  // namespace

ServiceLocator::ServiceLocator() { pushNewScope(QString::fromLatin1(baseScopeName)); }

ServiceLocator::~ServiceLocator() {
  // Drop instances newest first, without their dispose actions.
  while (!scopes_.empty()) {
    auto& entries = scopes_.back()->entries;
    while (!entries.empty()) entries.pop_back();
    scopes_.pop_back();
  }
}

QString ServiceLocator::demangle(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the returned buffer with malloc, so it is released with free, which
  // also accepts the null of a failed call.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  QString text = status == 0 && name != nullptr ? QString::fromUtf8(name) : QString::fromUtf8(type.name());
  std::free(name);
  // Cuts the 8 characters of the leading namespace only; one inside template arguments stays.
  // requestByName() compares against this shortened form.
  if (text.startsWith(QStringLiteral("quorvi::"))) text.remove(0, 8);
  return text;
}

ServiceLocator::Entry& ServiceLocator::add(std::type_index type, const QString& typeName, Kind kind) {
  Scope& scope = *scopes_.back();
  // Only the top scope is checked, so a type held by a lower scope may be registered again and
  // hides that entry until this scope goes.
  if (scope.index.contains(type)) {
    throw DuplicateRegistrationError(
        QStringLiteral("%1 is already registered in the scope \"%2\"").arg(typeName, scope.name));
  }
  auto entry = std::make_unique<Entry>();
  entry->type = type;
  entry->typeName = typeName;
  entry->kind = kind;
  Entry& ref = *entry;
  // The index holds plain pointers into entries. Each Entry has its own heap allocation, so these
  // pointers and the returned reference survive growth of the vector.
  scope.index.emplace(type, entry.get());
  scope.entries.push_back(std::move(entry));
  return ref;
}

ServiceLocator::Entry& ServiceLocator::replaceable(std::type_index type, const QString& typeName) {
  Scope& scope = *scopes_.back();
  const auto hit = scope.index.find(type);
  if (hit == scope.index.end()) return add(type, typeName, Kind::singleton);
  Entry& entry = *hit->second;
  // A lazy instance already built may be in use elsewhere, so it is refused. An entry of kind
  // singleton passes, which lets a replacement be replaced again.
  if (entry.instance != nullptr && entry.kind != Kind::singleton) {
    throw DuplicateRegistrationError(
        QStringLiteral("%1 is already built in the scope \"%2\"").arg(typeName, scope.name));
  }
  entry.kind = Kind::singleton;
  return entry;
}

ServiceLocator::Entry* ServiceLocator::find(std::type_index type) const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    if (auto hit = (*it)->index.find(type); hit != (*it)->index.end()) return hit->second;
  }
  return nullptr;
}

ServiceLocator::Entry& ServiceLocator::findFactory(std::type_index type, const QString& typeName, Kind kind) const {
  Entry* e = find(type);
  if (e == nullptr) {
    throw NotRegisteredError(
        QStringLiteral("%1 is not registered inside the service locator").arg(typeName));
  }
  // The nearest entry decides: one of another kind in an upper scope throws even if a lower scope
  // holds a matching factory.
  if (e->kind != kind) {
    throw NotRegisteredError(kind == Kind::factory
                                 ? QStringLiteral("%1 is not registered as a factory without parameters").arg(typeName)
                                 : QStringLiteral("%1 is not registered as a factory with two parameters").arg(typeName));
  }
  return *e;
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type, const QString& typeName) {
  Entry* e = find(type);
  if (e == nullptr) {
    throw NotRegisteredError(
        QStringLiteral("%1 is not registered inside the service locator").arg(typeName));
  }
  if (e->kind == Kind::factory || e->kind == Kind::factoryWithParams) {
    throw NotRegisteredError(QStringLiteral("%1 is registered as a factory; create it instead").arg(typeName));
  }
  if (e->instance) return e->instance;
  // Catches cycles: if A's recipe looks up B and B's looks up A, the second lookup of A finds the
  // flag set and throws instead of recursing forever.
  if (e->building) {
    throw std::logic_error(QStringLiteral("%1 needs itself to be built").arg(typeName).toStdString());
  }
  e->building = true;
  try {
    std::shared_ptr<void> built = e->build();
    e->building = false;
    if (!built) throw std::logic_error(QStringLiteral("the recipe of %1 gave nothing").arg(typeName).toStdString());
    e->instance = std::move(built);
  } catch (...) {
    // Without clearing the flag, a recipe that failed once would be reported as a cycle at every
    // later lookup.
    e->building = false;
    throw;
  }
  return e->instance;
}

std::vector<ServiceLocator::EntrySummary> ServiceLocator::entriesOf(const QString& scopeName) const {
  std::vector<EntrySummary> out;
  for (const auto& scope : scopes_) {
    if (scope->name != scopeName) continue;
    for (const auto& e : scope->entries) {
      const Lifetime lifetime = e->kind == Kind::factory            ? Lifetime::factory
                                : e->kind == Kind::factoryWithParams ? Lifetime::factoryWithTwoValues
                                                                     : Lifetime::single;
      out.push_back(EntrySummary{e->typeName, lifetime, static_cast<bool>(e->dispose)});
    }
    // Scope names need not be unique; the lowest scope with this name is the one listed.
    break;
  }
  return out;
}

void ServiceLocator::requestByName(const QString& typeName) {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    for (const auto& e : (*it)->entries) {
      if (e->typeName != typeName) continue;
      if (e->kind == Kind::factoryWithParams) {
        throw NotRegisteredError(QStringLiteral("%1 is a factory with two parameters").arg(typeName));
      }
      // Handled here because resolve() rejects factories. Both paths return right after the
      // recipe, so one that registers more entries cannot disturb this loop.
      if (e->kind == Kind::factory) {
        (void)e->makeUntyped();
        return;
      }
      (void)resolve(e->type, typeName);
      return;
    }
  }
  throw NotRegisteredError(QStringLiteral("%1 is not registered inside the service locator").arg(typeName));
}

void ServiceLocator::pushNewScope(const QString& name) {
  auto scope = std::make_shared<Scope>();
  scope->name = name;
  scopes_.push_back(std::move(scope));
}

QFuture<void> ServiceLocator::close(std::shared_ptr<Scope> scope) {
  // A second close of one scope joins the first; nothing is disposed twice.
  if (scope->closing) return *scope->closing;
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  // Set before any action runs, so a dispose action that pops this scope gets this future instead
  // of starting a second closing.
  scope->closing = promise->future();
  auto closing = std::make_shared<Closing>();
  closing->scopeName = scope->name;
  closing->takeActions = [scope] {
    ScopeDisposeActions actions;
    for (auto it = scope->entries.rbegin(); it != scope->entries.rend(); ++it) {
      Entry& e = **it;
      // Skips entries never built and those taken by an earlier batch, so repeated calls yield
      // only what was built in between.
      if (!e.dispose || !e.instance || e.disposeTaken) continue;
      e.disposeTaken = true;
      actions.emplace_back(e.typeName, [dispose = e.dispose, instance = e.instance] { return dispose(instance); });
    }
    return actions;
  };
  closing->finish = [this, scope, promise](Closing& done) {
    // Removed by identity, not with pop_back(), because another scope may have been pushed on top
    // during the closing. The captured pointer keeps the scope alive for the clean-up below.
    scopes_.erase(std::remove(scopes_.begin(), scopes_.end(), scope), scopes_.end());
    while (!scope->entries.empty()) scope->entries.pop_back();
    scope->index.clear();
    if (done.firstError) promise->setException(done.firstError);
    // Comes last, so whoever waits on the future finds the scope already gone; resetNext() relies
    // on this to see the next scope on top.
    promise->finish();
  };
  runNext(closing);
  return promise->future();
}

QFuture<void> ServiceLocator::popScope() {
  if (scopes_.size() <= 1) {
    // Reported through the future, not thrown, so callers have one place to look for errors.
    return failedFuture(std::make_exception_ptr(std::logic_error("the base scope cannot be popped")));
  }
  return close(scopes_.back());
}

QFuture<void> ServiceLocator::reset() {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  resetNext(promise, nullptr);
  return promise->future();
}

// Closes the top scope, then the next, down to the base scope, whose entries
// go too; a fresh base scope takes its place.
void ServiceLocator::resetNext(std::shared_ptr<QPromise<void>> promise, std::exception_ptr firstError) {
  if (scopes_.empty()) {
    pushNewScope(QString::fromLatin1(baseScopeName));
    if (firstError) promise->setException(firstError);
    promise->finish();
    return;
  }
  // Calls close() directly because popScope() refuses the base scope. A closing already in
  // progress is joined.
  whenFinished(close(scopes_.back()), [this, promise, firstError](const QFuture<void>& done) {
    std::exception_ptr first = firstError;
    // Keeps the error of the uppermost failing scope; the remaining scopes are still closed.
    if (auto error = futureError(done); error && !first) first = error;
    resetNext(promise, first);
  });
}

QString ServiceLocator::currentScopeName() const { return scopes_.empty() ? QString() : scopes_.back()->name; }

bool ServiceLocator::hasScope(const QString& name) const {
  return std::any_of(scopes_.begin(), scopes_.end(), [&](const auto& s) { return s->name == name; });
}

QStringList ServiceLocator::scopeNames() const {
  QStringList names;
  for (const auto& s : scopes_) names << s->name;
  return names;
}

ServiceLocator& sl() {
  // Built at the first call and destroyed at process exit, where the destructor runs no dispose
  // actions; those need a finished reset() beforehand.
  static ServiceLocator instance;
  return instance;
}

}  // namespace quorvi
