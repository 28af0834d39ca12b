/*
 * Holds the fixed table of tools the assistant may call, each with a name, a description, a JSON
 * schema of its parameters and a risk level. The table is built once on first use and not changed
 * afterwards. Lookups by name go through an index of pointers into it, and the declarations are
 * generated from it on each call. Only the definitions live here: the code describes arguments but
 * neither runs a tool nor checks a call against its schema.
 */
#include "features/ai_assistant/domain/tools/tool_definitions.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace quorvi {

namespace {

using ToolJson = nlohmann::ordered_json;

// Builds the schema of a single argument, for example {"type": "integer", "description": ...}. The
// description is stored as the UTF-8 bytes of the literal.
ToolJson toolArgument(const char* type, const char* description) {
  ToolJson p = ToolJson::object();
  p["type"] = type;
  p["description"] = description;
  return p;
}

// Builds the object schema of a tool's parameters. For search_student it gives type "object", a
// properties object with the one key query, and required ["query"]. Each name in required has to
// be spelled exactly like its property key, since the two lists are copied without being compared.
// The ordered JSON type keeps the properties in the order written.
ToolJson toolSchema(std::initializer_list<std::pair<const char*, ToolJson>> properties,
                    std::initializer_list<const char*> required) {
  ToolJson schema = ToolJson::object();
  schema["type"] = "object";
  ToolJson props = ToolJson::object();
  for (const auto& [name, value] : properties) props[name] = value;
  schema["properties"] = std::move(props);
  // With nothing required the key is left out instead of being written as an empty list, as in
  // get_attendance_report; properties is written even when it is {}.
  if (required.size() > 0) {
    ToolJson list = ToolJson::array();
    for (const char* name : required) list.push_back(name);
    schema["required"] = std::move(list);
  }
  return schema;
}

// The literals hold Arabic text, so they are read as UTF-8 explicitly; toFunctionDeclaration turns
// them back into UTF-8.
ToolDefinition tool(const char* name, ToolRiskLevel level, const char* description, ToolJson parameters) {
  return ToolDefinition{QString::fromUtf8(name), QString::fromUtf8(description), std::move(parameters), level};
}

// The level follows the effect of a tool: lookups and checks are safe, additions and changes need
// confirm, and deleting a student or cancelling a session is destructive. A new entry needs the
// same choice, because the level is kept here and not in the schema.
std::vector<ToolDefinition> buildToolTable() {
  // These fragments are copied into several tools, so rewording one changes every schema that uses
  // it. Tools that need other wording, such as delete_student, build their own argument.
  const ToolJson studentId = toolArgument("string", "معرف الطالب");
  const ToolJson groupId = toolArgument("string", "معرف المجموعة");
  const ToolJson sessionId = toolArgument("string", "معرف الحصة");
  const ToolJson date = toolArgument("string", "التاريخ بصيغة YYYY-MM-DD");
  const ToolJson time = toolArgument("string", "الوقت بصيغة HH:mm");
  // Written out by hand because toolArgument has no enum. It is the only argument with a closed
  // list in its schema; others, such as status, name their accepted values only in the
  // description.
  ToolJson method = ToolJson::object();
  method["type"] = "string";
  method["enum"] = ToolJson::array({"cash", "instapay", "vodafone_cash", "bank_transfer"});

  using R = ToolRiskLevel;
  std::vector<ToolDefinition> t;
  // Matches the 21 entries below and only saves reallocations. Adding a tool without raising it
  // still works, since no pointer into the vector is taken before the table is complete.
  t.reserve(21);
  t.push_back(tool("search_student", R::safe, "بحث عن طالب بالاسم أو رقم التليفون. يرجع قائمة بالنتائج.",
                   toolSchema({{"query", toolArgument("string", "اسم الطالب أو رقم تليفونه")}}, {"query"})));
  t.push_back(tool("get_student_details", R::safe,
                   "جلب البيانات الكاملة لطالب معين: بياناته الشخصية، مجموعاته، مدفوعاته، حضوره.",
                   toolSchema({{"student_id", studentId}}, {"student_id"})));
  t.push_back(tool("add_student", R::confirm,
                   "إضافة طالب جديد. لازم يتحدد الاسم على الأقل. ممكن يتحدد التليفون والمجموعة وسعر الحصة.",
                   toolSchema({{"name", toolArgument("string", "اسم الطالب")},
                               {"phone", toolArgument("string", "رقم تليفون الطالب (اختياري)")},
                               {"parent_phone", toolArgument("string", "رقم تليفون ولي الأمر (اختياري)")},
                               {"group_id", toolArgument("string", "معرف المجموعة لإضافة الطالب فيها (اختياري)")},
                               {"session_price", toolArgument("integer", "سعر الحصة (اختياري)")},
                               {"grade", toolArgument("string", "الصف الدراسي (اختياري)")}},
                              {"name"})));
  // Only the id is required, so a call can carry just what changes, for example student_id and
  // phone.
  t.push_back(tool("update_student", R::confirm, "تعديل بيانات طالب موجود.",
                   toolSchema({{"student_id", studentId},
                               {"name", toolArgument("string", "الاسم الجديد")},
                               {"phone", toolArgument("string", "رقم التليفون الجديد")},
                               {"session_price", toolArgument("integer", "سعر الحصة الجديد")},
                               {"status", toolArgument("string", "حالة الطالب: active أو inactive")}},
                              {"student_id"})));
  t.push_back(tool("delete_student", R::destructive,
                   "حذف طالب نهائيًا. عملية خطيرة لا يمكن التراجع عنها. استخدمها فقط بطلب صريح من المستخدم.",
                   toolSchema({{"student_id", toolArgument("string", "معرف الطالب المراد حذفه")}}, {"student_id"})));
  t.push_back(tool("get_all_groups", R::safe, "جلب كل المجموعات مع بياناتها الأساسية (الاسم وعدد الطلاب).",
                   toolSchema({}, {})));
  t.push_back(tool("get_group_details", R::safe, "جلب تفاصيل مجموعة معينة: الطلاب، الجدول، والسعر.",
                   toolSchema({{"group_id", groupId}}, {"group_id"})));
  t.push_back(tool("create_group", R::confirm, "إنشاء مجموعة جديدة باسم وبيانات الدراسة.",
                   toolSchema({{"name", toolArgument("string", "اسم المجموعة")},
                               {"session_price", toolArgument("integer", "سعر الحصة (اختياري)")},
                               {"grade", toolArgument("string", "الصف الدراسي (اختياري)")}},
                              {"name"})));
  t.push_back(tool("add_student_to_group", R::confirm, "إضافة طالب لمجموعة.",
                   toolSchema({{"student_id", studentId}, {"group_id", groupId}}, {"student_id", "group_id"})));
  t.push_back(tool("get_today_sessions", R::safe, "جلب كل حصص النهاردة بالتوقيت والحالة.", toolSchema({}, {})));
  t.push_back(tool("get_sessions_by_date", R::safe, "جلب حصص يوم معين.", toolSchema({{"date", date}}, {"date"})));
  // The default of 60 minutes exists only in the description text; the schema has no default key,
  // so an omitted duration arrives as a missing argument.
  t.push_back(tool("check_schedule_conflicts", R::safe, "فحص تعارض في الجدول قبل إضافة أو تعديل حصة.",
                   toolSchema({{"date", date},
                               {"time", time},
                               {"duration_minutes", toolArgument("integer", "مدة الحصة بالدقائق (افتراضي 60)")}},
                              {"date", "time"})));
  // The required list cannot express "a group or a student", so that condition is stated only in
  // the description. A call with just date and time still fits the schema.
  t.push_back(tool("create_session", R::confirm,
                   "إنشاء حصة جديدة (منفردة). لازم يتحدد المجموعة أو الطالب والتاريخ والوقت.",
                   toolSchema({{"group_id", toolArgument("string", "معرف المجموعة (لو حصة مجموعة)")},
                               {"student_id", toolArgument("string", "معرف الطالب (لو حصة فردية)")},
                               {"date", date},
                               {"time", time},
                               {"duration_minutes", toolArgument("integer", "المدة بالدقائق (افتراضي 60)")}},
                              {"date", "time"})));
  t.push_back(tool("reschedule_session", R::confirm, "تأجيل أو تحريك حصة لموعد جديد.",
                   toolSchema({{"session_id", sessionId},
                               {"new_date", toolArgument("string", "التاريخ الجديد بصيغة YYYY-MM-DD")},
                               {"new_time", toolArgument("string", "الوقت الجديد بصيغة HH:mm")}},
                              {"session_id", "new_date", "new_time"})));
  t.push_back(tool("cancel_session", R::destructive, "إلغاء حصة. عملية لا يمكن التراجع عنها بسهولة.",
                   toolSchema({{"session_id", sessionId}, {"reason", toolArgument("string", "سبب الإلغاء (اختياري)")}},
                              {"session_id"})));
  t.push_back(tool("get_attendance_report", R::safe, "تقرير حضور — ممكن لمجموعة معينة أو لفترة محددة.",
                   toolSchema({{"group_id", toolArgument("string", "معرف المجموعة (اختياري — لو فاضي يرجع الكل)")},
                               {"date", toolArgument("string", "تاريخ محدد بصيغة YYYY-MM-DD (اختياري)")}},
                              {})));
  // The group is optional because a private student has none; the description tells the model to
  // leave it empty in that case.
  t.push_back(tool("mark_attendance", R::confirm, "تسجيل حضور أو غياب طالب في حصة.",
                   toolSchema({{"student_id", studentId},
                               {"group_id", toolArgument("string",
                                                         "معرف المجموعة (اختياري — اتركه فاضي لطالب برايفت بدون مجموعة)")},
                               {"status", toolArgument("string", "الحالة: present أو absent أو excused")}},
                              {"student_id", "status"})));
  t.push_back(tool("get_student_payment_status", R::safe, "جلب مدفوعات طالب معين وتاريخها.",
                   toolSchema({{"student_id", studentId}}, {"student_id"})));
  t.push_back(tool("get_financial_summary", R::safe, "ملخص مالي لفترة (يوم/أسبوع/شهر): إجمالي الإيرادات والمصروفات.",
                   toolSchema({{"month", toolArgument("integer", "رقم الشهر (1-12)")},
                               {"year", toolArgument("integer", "السنة")}},
                              {"month", "year"})));
  t.push_back(tool("get_overdue_payments", R::safe, "جلب كل الطلاب المتأخرين في الدفع.", toolSchema({}, {})));
  // The amount paid and the part allocated to the obligation are separate, and both are required.
  // By the descriptions, an amount of 500 with an allocation of 300 settles 300 and leaves 200 as
  // credit. Nothing in the schema ties the two numbers together.
  t.push_back(tool("mark_payment", R::confirm, "تسجيل دفعة لطالب.",
                   toolSchema({{"student_id", studentId},
                               {"amount", toolArgument("integer", "المبلغ بوحدة العملة الأساسية")},
                               {"obligation_id", toolArgument("string", "معرف المستحق الذي ستتم تسويته")},
                               {"allocation_amount",
                                toolArgument("integer", "الجزء الموزع على المستحق؛ الزيادة تبقى رصيدًا دائنًا")},
                               {"currency", toolArgument("string", "العملة (افتراضي EGP)")},
                               {"group_id", toolArgument("string", "معرف المجموعة إن وجدت")},
                               {"session_id", toolArgument("string", "معرف الحصة إن وجدت")},
                               {"paid_at", toolArgument("string", "تاريخ الدفع بصيغة ISO-8601")},
                               {"method", method},
                               {"notes", toolArgument("string", "ملاحظات اختيارية")}},
                              {"student_id", "obligation_id", "amount", "allocation_amount"})));
  return t;
}

// A function-local static is built on the first call, and its initialization is thread-safe. The
// elements keep their addresses while the table lives, which the pointers handed out by byName
// depend on.
const std::vector<ToolDefinition>& toolTable() {
  static const std::vector<ToolDefinition> table = buildToolTable();
  return table;
}

}  // namespace

// The risk level is left out of the declaration, so code that receives a call has to look it up by
// name with riskLevelOf.
ToolJson ToolDefinition::toFunctionDeclaration() const {
  ToolJson d = ToolJson::object();
  d["name"] = name.toStdString();
  d["description"] = description.toStdString();
  d["parameters"] = parameters;
  return d;
}

// Returns a copy, so changing it leaves the table as it is; pointers from byName refer to the
// table, not to this copy.
std::vector<ToolDefinition> ToolDefinitions::all() { return toolTable(); }

// The match is exact and case-sensitive: "search_student" is found, "Search_Student" gives null.
// The caller does not own the result and must not delete it.
const ToolDefinition* ToolDefinitions::byName(const QString& name) {
  static const std::map<QString, const ToolDefinition*> index = [] {
    std::map<QString, const ToolDefinition*> m;
    // Binds by reference, so that &d is the address of the table's element and not of a loop copy.
    // If two tools shared a name, emplace would keep the first.
    for (const ToolDefinition& d : toolTable()) m.emplace(d.name, &d);
    return m;
  }();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// An unknown name does not fail but counts as confirm, so a tool missing from the table is never
// reported as safe.
ToolRiskLevel ToolDefinitions::riskLevelOf(const QString& name) {
  const ToolDefinition* d = byName(name);
  return d ? d->riskLevel : ToolRiskLevel::confirm;
}

// Builds a new array on each call, in table order, so a tool added to the table appears here
// without further changes.
ToolJson ToolDefinitions::declarations() {
  ToolJson list = ToolJson::array();
  for (const ToolDefinition& d : toolTable()) list.push_back(d.toFunctionDeclaration());
  return list;
}

}  // namespace quorvi
