// What the check of discarded write statuses finds (lines 6, 7, 9, 13, 15)
// and what it leaves: reads, casts of variables, comments and texts.
void beispiel(vz::db::Session &s, vz::db::Cursor &c, vz::db::Transaction &t, bool unbenutzt)
{
    (void)c.first();
    (void)c.append({{"nr", 1}});
    ( void ) t.rollback();
    (void)unbenutzt;
    (void)(*kopf)->replace({{"text", "zwei"},
                            {"nr", 2}});
    // (void)c.remove(); in a comment
    const char *text = "(void)c.remove();";
    std::ignore = s.tableUpdate({"auftkopf"});
    (void)c.setOrder("tag_1"); /* then c.save() */
    for ((void)c.save(); !c.eof(); (void)c.skip()) {
    }
}
