#pragma once

#include "support/TextoPdf.h"
#include "svclib/SvcData.h"

#include <QFile>
#include <QString>
#include <QStringList>

// Orders of March 2025 for the reports, beside the demo data (December 2026):
//   1 on 03/03 to two clients, rate 75 %;
//   2 on 04/03 annulled;
//   3 on 04/03 to one client, rate 90 % (out of the 70-80 band);
//   4 on 04/12/2024, whose text lies between "03/03/2025" and "05/03/2025";
//   5 on 10/04/2025, after the month.
// 05/03/2025 has no order.
namespace Fixture {

// One order: "(IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, TipoTrigo,
// CantidadTrigo, Silo1..4, CantidadSilo1..4, CliDestino1, CantidadDestino1, CliDestino2,
// CantidadDestino2, CliDestino3, CantidadDestino3, anulado)" as SQL values.
inline void insertaOrden(const char* valores) {
    SvcData::conexion().Execute(
        QStringLiteral(
            "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, "
            "DiaMezcla, TipoTrigo, CantidadTrigo, Silo1, Silo2, Silo3, Silo4, CantidadSilo1, "
            "CantidadSilo2, CantidadSilo3, CantidadSilo4, CliDestino1, CantidadDestino1, "
            "CliDestino2, CantidadDestino2, CliDestino3, CantidadDestino3, anulado) VALUES ") +
        QString::fromLatin1(valores));
}

inline void cargaOrdenes() {
    const char* filas[] = {
        "('000100000001X','01/03/2025','03/03/2025','000',30000,'01/03/2025','Candeal',40000,'1','2','3','4',"
        "10000,10000,10000,10000,'C0001',15000,'C0003',15000,'',NULL,0)",
        "('000100000002X','01/03/2025','04/03/2025','0000',22500,'01/03/2025','Pan',30000,'1','2','','',"
        "15000,15000,0,0,'C0002',22500,'',NULL,'',NULL,1)",
        "('000100000003X','02/03/2025','04/03/2025','000',45000,'02/03/2025','Candeal',50000,'1','','','',"
        "50000,0,0,0,'C0001',45000,'',NULL,'',NULL,0)",
        "('000100000004X','01/12/2024','04/12/2024','000',1000,'01/12/2024','Candeal',1300,'1','','','',"
        "1300,0,0,0,'C0001',1000,'',NULL,'',NULL,0)",
        "('000100000005X','09/04/2025','10/04/2025','000',1000,'09/04/2025','Candeal',1300,'1','','','',"
        "1300,0,0,0,'C0003',1000,'',NULL,'',NULL,0)",
    };
    for (const char* f : filas)
        insertaOrden(f);
}

// The CSV's lines without the UTF-8 mark.
inline QStringList lineasCsv(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
    QString t = QString::fromUtf8(f.readAll());
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

} // namespace Fixture
