#pragma once

#include <QHash>
#include <QString>
#include <QUrlQuery>

#include <any>
#include <optional>

namespace quorvi {

/// A location as the router resolved it: the requested text, its path and
/// query, the pattern of the route that matched, the path parameters and
/// the in-memory extra value handed along with the navigation.
struct RouteState {
  /// As requested: path with its query string, if any.
  QString location;
  /// The location without its query string.
  QString path;
  /// The full pattern of the matched route ("/groups/:id/edit"); empty
  /// when nothing matched.
  QString pattern;
  QHash<QString, QString> pathParameters;
  QUrlQuery query;
  std::any extra;

  /// The path parameter `name`; empty text when absent.
  [[nodiscard]] QString pathParameter(const QString& name) const { return pathParameters.value(name); }
  /// The query parameter `name` (decoded), or none when absent.
  [[nodiscard]] std::optional<QString> queryParameter(const QString& name) const;
  /// Whether the query parameter `name` is exactly `literal` (case-sensitive).
  [[nodiscard]] bool queryEquals(const QString& name, QStringView literal) const;
  /// The extra when it holds a T, else null.
  template <class T>
  [[nodiscard]] const T* extraAs() const {
    return std::any_cast<T>(&extra);
  }
};

/// The path of `location` (without query string or fragment).
[[nodiscard]] QString locationPath(const QString& location);

/// `location` in the one form that the redirect, the workspace guard and
/// route matching all read: repeated slashes collapsed, no trailing slash,
/// each path segment percent-decoded once. A decoded '%', '/', '?' or '#'
/// stays encoded so that the segment stays one segment (a path parameter
/// then decodes to it). The query string and fragment are kept as given.
[[nodiscard]] QString normalizedLocation(const QString& location);

}  // namespace quorvi
