#include "platform/db/Errors.h"

String EDBEngineError::FullMessage() const
{
    if (Primary.isEmpty())
        return Message();
    String s = (Severity.isEmpty() ? QStringLiteral("ERROR") : Severity) + QStringLiteral(":  ") + Primary;
    if (!Detail.isEmpty())
        s += QStringLiteral("\nDETAIL:  ") + Detail;
    if (!Hint.isEmpty())
        s += QStringLiteral("\nHINT:  ") + Hint;
    return s;
}

void EDBEngineError::BuildMessage()
{
    if (Primary.isEmpty())
        return;
    String s = Primary;
    if (!Detail.isEmpty())
        s += QStringLiteral("\n") + Detail;
    SetMessage(s);
}

TDBErrorKind EDBEngineError::KindFromSqlState(const String& st)
{
    if (st == u"23505") return TDBErrorKind::UKViolated;
    if (st == u"23503") return TDBErrorKind::FKViolated;
    if (st == u"55P03") return TDBErrorKind::RecordLocked;
    if (st == u"40P01") return TDBErrorKind::Deadlock;
    if (st == u"40001") return TDBErrorKind::Serialization;
    if (st == u"42P01" || st == u"42883" || st == u"42703" || st == u"3F000") return TDBErrorKind::ObjNotExists;
    if (st == u"28P01") return TDBErrorKind::UserPwdInvalid;
    if (st == u"28000") return TDBErrorKind::AccountLocked;
    if (st == u"P0001") return TDBErrorKind::AppError;
    if (st == u"22001") return TDBErrorKind::ValueTooLong;
    if (st == u"42501") return TDBErrorKind::NoPrivileges;
    if (st == u"25P02") return TDBErrorKind::CommandAborted;
    if (st.startsWith(u"08") || st == u"57P01" || st == u"57P02" || st == u"57P03")
        return TDBErrorKind::ServerGone;
    return TDBErrorKind::Other;
}
