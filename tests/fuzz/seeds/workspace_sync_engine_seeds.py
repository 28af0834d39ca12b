# Writes the seeds of the workspace_sync_engine target: one reply per synced
# table with a row shaped as the backend sends it, and a few refusals. Run once:
#   python3 tests/fuzz/seeds/workspace_sync_engine_seeds.py tests/fuzz/corpus/workspace_sync_engine
import json, os, sys
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
T = "2026-03-01T10:00:00.000Z"
ws = "ws-1"
def base(i, **kw):
    r = {"id": i, "workspace_id": ws}
    r.update(kw)
    r.setdefault("created_at", "2026-02-01T08:30:00Z")
    r.setdefault("updated_at", T)
    return r
tables = [
 ("students", [base("s1", name="ليلى أحمد", code="S-001", phone="+201001234567", parent_name="أحمد", parent_phone="01001234567",
   grade="الصف الثالث", status="active", enrollment_type="individual", session_price=150, session_duration=60, currency="EGP",
   education_type="general", platform=None, address=None, payment_type="per_session", notes="", is_deleted=False, deleted_at=None)]),
 ("student_groups", [base("g1", name="مجموعة السبت", group_type="center", is_active=True, is_deleted=False, deleted_at=None, updated_by=None)]),
 ("group_members", [base("m1", group_id="g1", student_id="s1", joined_at="2024-01-01T10:00:00Z", left_at=None)]),
 ("sessions", [base("l1", student_id="s1", group_id=None, scheduled_at="2026-03-02T15:00:00Z", duration_minutes=60, status="scheduled",
   price=150, currency="EGP", notes=None, score=None, is_deleted=False, deleted_at=None)]),
 ("recurring_schedules", [base("r1", student_id=None, group_id="g1", day_of_week=6, start_time="16:30:00", duration_minutes=90,
   starts_on="2026-01-01", ends_on=None, is_active=True, is_deleted=False, deleted_at=None)]),
 ("exams", [base("e1", group_id="g1", name="اختبار الشهر", max_score=20, exam_date="2026-03-05T00:00:00Z", is_deleted=False, deleted_at=None, notes=None)]),
 ("exam_scores", [base("es1", exam_id="e1", student_id="s1", score=17.5, notes="ممتاز", is_deleted=False)]),
 ("group_session_roster", [base("gr1", session_id="l1", student_id="s1", is_deleted=False)]),
 ("group_session_attendance", [base("ga1", session_id="l1", student_id="s1", status="present", is_deleted=False)]),
 ("daily_follow_ups", [base("d1", session_id="l1", student_id="s1", is_deleted=False, values={"homework": "done"})]),
]
# The finance tables, with every column their descriptors name, in the app's order.
import re
here = os.path.dirname(os.path.abspath(__file__))
descriptors = open(os.path.join(here, "../../../src/core/database/migration/finance_sync_table.cpp")).read()
known = {"student_id": "s1", "group_id": None, "session_id": "l1", "payment_id": "p1", "obligation_id": "o1",
         "payment_allocation_id": "pa1", "due_type_id": "adt1", "issue_id": "adi1", "currency": "EGP",
         "currency_snapshot": "EGP", "operation_id": "op1", "payment_operation_id": "op1", "cycle_id": "c1",
         "deleted_at": None}
samples = {"text": "cash", "integer": 1500, "real": 1.0, "boolean": False, "dateTime": "2026-03-02T16:00:00.000Z"}
for m in re.finditer(r'table\(u"([a-z_]+)"_s,\s*\{(.*?)\},\s*[A-Za-z]*Scope', descriptors, re.S):
    row = base(m.group(1)[:3] + "1")
    for column, kind in re.findall(r'\{u"([a-z_]+)"_s, T::([a-zA-Z]+)\}', m.group(2)):
        row[column] = known.get(column, samples[kind]) if column in known or kind != "dateTime" else samples[kind]
    ids = {"billing_obligations": "o1", "payments": "p1", "payment_allocations": "pa1", "additional_due_types": "adt1",
           "additional_due_issues": "adi1"}
    row["id"] = ids.get(m.group(1), row["id"])
    tables.append((m.group(1), [row]))
def write(name, table_index, service, status_index, body):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([table_index, 1 if service else 0, status_index]) + body.encode())
for i, (name, rows) in enumerate(tables):
    write(f"{name}_hosted", i, False, 0, json.dumps(rows, ensure_ascii=False))
for i in (0, 3, 10, 11):
    name, rows = tables[i]
    write(f"{name}_service", i, True, 0, json.dumps({"rows": rows, "has_more": False, "next_cursor": None}, ensure_ascii=False))
write("hosted_refusal", 0, False, 9, json.dumps({"code": "42501", "details": None, "hint": None,
      "message": "new row violates row-level security policy"}))
write("service_refusal", 0, True, 10, json.dumps({"error": {"code": "FORBIDDEN", "message": "not a member"}}))
write("service_next_page", 1, True, 0, json.dumps({"rows": tables[1][1], "has_more": True, "next_cursor": "2026-03-01T10:00:00.000Z|g1"}, ensure_ascii=False))
write("row_without_stamp", 2, False, 0, json.dumps([{"id": "m2", "workspace_id": ws}]))
