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
 ("billing_obligations", [base("o1", student_id="s1", group_id=None, session_id="l1", billing_cycle_index=1, category="session",
   billing_mode="per_session", original_amount=15000, adjusted_amount=15000, currency="EGP", target_month=3, target_year=2026,
   due_date="2026-03-31T00:00:00Z", exemption_snapshot=False, lifecycle="due", is_deleted=False)]),
 ("payments", [base("p1", payment_operation_id="op1", student_id="s1", group_id=None, session_id=None, amount=15000, currency="EGP",
   amount_in_base_currency=15000, exchange_rate_used=1.0, category="session", paid_at="2026-03-02T16:00:00Z", method="cash",
   notes=None, is_deleted=False, deleted_at=None)]),
 ("payment_allocations", [base("pa1", payment_id="p1", obligation_id="o1", amount=15000)]),
]
names = [t[0] for t in tables]
# Finance tables after the first three, by their order in the app.
rest = ["payment_reversals", "payment_allocation_reversals", "obligation_consumptions", "additional_due_types",
        "additional_due_issues", "additional_due_assignments", "expenses", "student_group_transfers",
        "finance_reset_markers", "session_cycle_anomalies"]
for n in rest:
    tables.append((n, [base(n[:3] + "1", student_id="s1", amount=500, currency="EGP", is_deleted=False)]))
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
